// Pdf2Txt: turns a pre-summary PDF into a text file for the pre-summary import: every animal's
// line in the pre-summary's columns, whatever font, indent, table or page orientation the document
// prints it in, and the other lines with each character in the column where the document prints it.
//
//   Pdf2Txt <document.pdf> <text.txt> [S]
//
// The import always passes the final "S"; it changes nothing. The text is written in Windows-1252
// with CR LF line ends. On any failure (not a PDF, a cut-off file, damage that the PDF reader
// complains of, a locked document, no text at all) nothing is written at the text path, a message goes to stderr and the exit code
// is 1 (2 for a wrong command line): the import then reports that no text was made.

#include "TextGrid.h"
#include "Windows1252.h"

#include <poppler-document.h>
#include <poppler-global.h>
#include <poppler-page.h>

#include <algorithm>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Failure {
    std::string message;
};

// poppler's complaints, kept to explain a failure rather than printed while all goes well.
void keepPopplerMessage(const std::string& message, void* closure)
{
    static_cast<std::vector<std::string>*>(closure)->push_back(message);
}

std::string readEdge(std::ifstream& in, std::uintmax_t size, bool tail)
{
    // the head within its first KB; the end within the last 64 KB, since mail gateways and
    // archivers append padding or a signature after it
    const std::uintmax_t length = std::min<std::uintmax_t>(size, tail ? 64 * 1024 : 1024);
    std::string bytes(length, '\0');
    in.seekg(tail ? static_cast<std::streamoff>(size - length) : 0);
    in.read(bytes.data(), static_cast<std::streamsize>(length));
    return bytes;
}

// A PDF starts with its "%PDF-" header and ends with "%%EOF" (some trailing bytes aside). A file
// that was cut off in a copy or a download lacks the end; poppler would rebuild what it can of it
// and the import would take half a document for the whole, so it is refused here.
void checkEnvelope(const fs::path& path)
{
    std::error_code error;
    const std::uintmax_t size = fs::file_size(path, error);
    if (error)
        throw Failure{"não foi possível ler " + path.string() + ": " + error.message()};
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw Failure{"não foi possível abrir " + path.string()};
    if (readEdge(in, size, false).find("%PDF-") == std::string::npos)
        throw Failure{"o arquivo não é um PDF: " + path.string()};
    if (readEdge(in, size, true).find("%%EOF") == std::string::npos)
        throw Failure{"o PDF está incompleto (sem o fim do arquivo): " + path.string()};
}

std::u32string decode(const poppler::ustring& text)
{
    std::u32string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000) {
            c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        }
        out.push_back(c);
    }
    return out;
}

// The words of a page turned upright, one block per reading direction (0 to 3 quarter turns, as
// poppler tells each word's): a page shown rotated, or a table printed sideways on an upright page,
// reads as the person holding it reads it.
std::vector<std::vector<pdf2txt::Word>> pageWords(const poppler::page& page)
{
    std::vector<std::vector<pdf2txt::Word>> blocks(4);
    for (const poppler::text_box& box : page.text_list()) {
        const std::u32string text = decode(box.text());
        const int rotation = ((box.rotation() % 4) + 4) % 4;
        pdf2txt::Word word;
        double across = 0, height = 0;
        bool first = true;
        for (std::size_t i = 0; i < text.size(); ++i) {
            const poppler::rectf r = box.char_bbox(i);
            if (r.width() <= 0 && r.height() <= 0)
                continue; // poppler has no box for it (more code points than glyphs)
            if (text[i] < 0x20 || (text[i] >= 0x7F && text[i] < 0xA0))
                continue; // a control code is no character of the document
            // along: where the character starts in the reading direction; its advance; across:
            // the line's place, growing from the first line to the last
            double along = 0, advance = 0, top = 0, size = 0;
            switch (rotation) {
            case 0: along = r.x(); advance = r.width(); top = r.y(); size = r.height(); break;
            case 1: along = r.y(); advance = r.height(); top = -(r.x() + r.width()); size = r.width(); break;
            case 2: along = -(r.x() + r.width()); advance = r.width(); top = -(r.y() + r.height()); size = r.height(); break;
            default: along = -(r.y() + r.height()); advance = r.height(); top = r.x(); size = r.width(); break;
            }
            word.text.push_back(text[i]);
            word.left.push_back(along);
            word.right = along + advance;
            if (first || top < across)
                across = top;
            height = std::max(height, size);
            first = false;
        }
        if (word.text.empty())
            continue;
        word.top = across;
        word.height = height;
        blocks[rotation].push_back(std::move(word));
    }
    return blocks;
}

void convert(const fs::path& pdf, const fs::path& txt, const std::vector<std::string>& popplerMessages)
{
    checkEnvelope(pdf);
    std::unique_ptr<poppler::document> document(poppler::document::load_from_file(pdf.string()));
    // What poppler says while it finds the document's objects (a cross-reference table that
    // points beside them, which it rebuilds by reading the whole file) is no loss: every object is
    // still read. What it says while it reads the pages' text is.
    const std::size_t whileLoading = popplerMessages.size();
    if (!document)
        throw Failure{"o PDF está danificado e não pôde ser lido: " + pdf.string()};
    if (document->is_locked())
        throw Failure{"o PDF está protegido por senha: " + pdf.string()};
    const int pages = document->pages();
    if (pages <= 0)
        throw Failure{"o PDF não tem páginas: " + pdf.string()};

    pdf2txt::TextGrid grid;
    for (int i = 0; i < pages; ++i) {
        std::unique_ptr<poppler::page> page(document->create_page(i));
        if (!page)
            throw Failure{"a página " + std::to_string(i + 1) + " do PDF não pôde ser lida"};
        for (std::vector<pdf2txt::Word>& block : pageWords(*page))
            if (!block.empty())
                grid.addPage(std::move(block));
    }
    // poppler reads past damage and gives what it can; for a list of animals that is worse than
    // nothing, since the missing ones would go unnoticed. Any complaint while reading is damage.
    if (popplerMessages.size() > whileLoading)
        throw Failure{"o PDF está danificado: " + pdf.string()};
    const std::vector<std::u32string> lines = grid.lines();
    if (lines.empty())
        throw Failure{"o PDF não tem texto (um documento digitalizado?): " + pdf.string()};

    // Written beside the target and moved into place at the end, so a failure never leaves half
    // a text behind for the import to read.
    fs::path partial = txt;
    partial += ".part";
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        if (!out)
            throw Failure{"não foi possível criar " + partial.string()};
        for (const std::u32string& line : lines)
            out << pdf2txt::toWindows1252(line) << "\r\n";
        out.flush();
        if (!out) {
            out.close();
            fs::remove(partial);
            throw Failure{"não foi possível gravar " + partial.string()};
        }
    }
    std::error_code error;
    fs::rename(partial, txt, error);
    if (error) {
        fs::remove(partial);
        throw Failure{"não foi possível gravar " + txt.string() + ": " + error.message()};
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3 || argc > 4 || (argc == 4 && std::string(argv[3]) != "S" && std::string(argv[3]) != "s")) {
        std::cerr << "uso: Pdf2Txt <documento.pdf> <texto.txt> [S]\n";
        return 2;
    }
    std::vector<std::string> popplerMessages;
    poppler::set_debug_error_function(keepPopplerMessage, &popplerMessages);
    try {
        convert(fs::path(argv[1]), fs::path(argv[2]), popplerMessages);
        return 0;
    } catch (const Failure& failure) {
        std::cerr << "Pdf2Txt: " << failure.message << '\n';
    } catch (const std::exception& error) {
        std::cerr << "Pdf2Txt: " << error.what() << '\n';
    }
    for (const std::string& message : popplerMessages)
        std::cerr << "  poppler: " << message << '\n';
    return 1;
}
