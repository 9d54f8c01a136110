#!/usr/bin/python3
"""Makes pre-summary documents the way offices make them, with programs other than ours:
LibreOffice (headless), enscript and groff through ghostscript's ps2pdf, cairo, reportlab, qpdf
and ocrmypdf; and plain texts as editors save them (UTF-8 without a mark, Windows-1252).

    make_presumarios.py FOLDER

Each document DOC comes with DOC.animais: one line per animal it lists,
"number|age|sex|dd/mm/yyyy|expected", expected "ok" (it must arrive), "recusa" (it must be
refused, with its reason) or "qualquer" (either, where an OCR program decides what is read). The ages agree with the birth dates on REFERENCE below. A producer that
is missing or fails ends the script with exit code 1 and its name: nothing is left out quietly.
"""

import datetime
import os
import shutil
import subprocess
import sys

REFERENCE = datetime.date(2025, 6, 15)

out = os.path.abspath(sys.argv[1])
os.makedirs(out, exist_ok=True)


def run(*args, **kw):
    try:
        subprocess.run(args, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, timeout=240, **kw)
    except (OSError, subprocess.SubprocessError) as e:
        detail = getattr(e, "stderr", b"") or b""
        sys.exit("producer failed: %s: %s %s" % (" ".join(args), e, detail.decode(errors="replace")[-500:]))


def months_back(months, days):
    y, m = REFERENCE.year, REFERENCE.month - months
    while m <= 0:
        m += 12
        y -= 1
    return datetime.date(y, m, min(REFERENCE.day, 28)) - datetime.timedelta(days=days)


class Animal:
    def __init__(self, doc, n, age=None, remark=None, expected="ok"):
        self.number = "076%03d%09d" % (doc, n)
        self.age = age if age is not None else 12 + (n * 7) % 40
        self.sex = "M" if n % 2 else "F"
        self.birth = months_back(self.age, n % 13)
        self.remark = remark or "SISBOV-%04d" % n
        self.expected = expected

    def line(self):
        # the layout: number 1-15, age 18-19 (right-aligned), sex 24, birth date 28-35, remark 38-48
        age = str(self.age)
        head = self.number.ljust(15) + " " * (4 - len(age) if len(age) < 4 else 1) + age
        return "%s    %s   %s  %s" % (head, self.sex, self.birth.strftime("%d/%m/%y"), self.remark)


def animals(doc, count, **kw):
    return [Animal(doc, n, **kw) for n in range(1, count + 1)]


def write_expected(name, list_):
    with open(os.path.join(out, name + ".animais"), "w", encoding="utf-8") as f:
        for a in list_:
            f.write("%s|%d|%s|%s|%s\n" % (a.number, a.age, a.sex, a.birth.strftime("%d/%m/%Y"), a.expected))


HEADER = ["FRIGORÍFICO EXEMPLO LTDA", "PRÉ-SUMÁRIO – ORDEM DE COMPRA 12345"]
RULE = "-" * 48  # a rule exactly as wide as a DIA line


def text_pages(list_, per_page, indent="", notes=False):
    pages = []
    for start in range(0, max(len(list_), 1), per_page):
        lines = HEADER + ["DIA            ID    SEXO NASC.     OBS.", RULE]
        for a in list_[start:start + per_page]:
            lines.append(indent + a.line())
        lines.append(RULE)
        lines.append("Animais nesta página: %d" % len(list_[start:start + per_page]))
        pages.append(lines)
    return pages


# ---- enscript (Courier) through ps2pdf: two pages portrait, and landscape with a page turned
def enscript(name, list_, extra=()):
    txt = os.path.join(out, name + ".src.txt")
    with open(txt, "w", encoding="latin-1", errors="replace") as f:
        f.write("\f".join("\n".join(p) + "\n" for p in text_pages(list_, 40)).replace("–", "-"))
    ps = os.path.join(out, name + ".ps")
    run("enscript", "-q", "-B", "-X", "latin1", "-f", "Courier10", *extra, "-o", ps, txt)
    run("ps2pdf", ps, os.path.join(out, name + ".pdf"))
    os.remove(ps)
    os.remove(txt)


a = animals(1, 60)
enscript("enscript_retrato", a)
write_expected("enscript_retrato", a)

a = animals(2, 90)
enscript("enscript_paisagem", a, ("-r",))
# the second page turned a quarter, the third upside down: mixed pages in one document
run("qpdf", os.path.join(out, "enscript_paisagem.pdf"), "--rotate=+90:2", "--rotate=180:3", "--",
    os.path.join(out, "enscript_misto.pdf"))
os.remove(os.path.join(out, "enscript_paisagem.pdf"))
write_expected("enscript_misto", a)

# 5,000 animals on some 125 pages
a = animals(11, 5000)
enscript("enscript_5000", a)
write_expected("enscript_5000", a)

# enscript's own two columns to a landscape page: two animals side by side on every line
a = animals(14, 150)
enscript("enscript_duas_colunas", a, ("-2", "-r"))
write_expected("enscript_duas_colunas", a)

# headings and totals only: no animal at all
enscript("enscript_sem_animais", [])
write_expected("enscript_sem_animais", [])

# every page rotated, and encrypted with an empty user password
a = animals(3, 45)
enscript("enscript_base", a)
run("qpdf", "--rotate=+90", os.path.join(out, "enscript_base.pdf"), os.path.join(out, "qpdf_girado.pdf"))
run("qpdf", "--encrypt", "", "dono", "256", "--", os.path.join(out, "enscript_base.pdf"),
    os.path.join(out, "qpdf_cifrado.pdf"))
os.remove(os.path.join(out, "enscript_base.pdf"))
write_expected("qpdf_girado", a)
write_expected("qpdf_cifrado", a)
# locked by a password the user would have to type
run("qpdf", "--encrypt", "segredo", "dono", "256", "--", os.path.join(out, "enscript_retrato.pdf"),
    os.path.join(out, "qpdf_senha.pdf"))

# ---- groff (Times, proportional) through ps2pdf: whole lines, the body indented under a header
# at the margin, notes in 7-point print among the animals, 3-digit ages
a = animals(4, 50)
for i in (4, 17, 33):
    a[i] = Animal(4, i + 1, age=[104, 120, 100][(i // 10) % 3], expected="recusa")
roff = [".nf", ".ft R", ".ps 11"] + [h.replace("–", "\\(en") for h in HEADER] + [".in 0.5c"]
for i, x in enumerate(a):
    roff.append(x.line().replace("-", "\\-"))
    if i % 12 == 5:
        roff += [".ps 7", "Nota: animal conferido no curral 3; exame de brucelose negativo; vacina em dia.", ".ps 11"]
roff += [".in 0", "Total geral de animais: %d" % len(a)]
with open(os.path.join(out, "groff.roff"), "w", encoding="latin-1") as f:
    f.write("\n".join(roff) + "\n")
with open(os.path.join(out, "groff.ps"), "wb") as f:
    subprocess.run(["groff", "-Tps", "-Klatin1", os.path.join(out, "groff.roff")], check=True, stdout=f, timeout=120)
run("ps2pdf", os.path.join(out, "groff.ps"), os.path.join(out, "groff_proporcional.pdf"))
os.remove(os.path.join(out, "groff.ps"))
os.remove(os.path.join(out, "groff.roff"))
write_expected("groff_proporcional", a)

# ---- LibreOffice: plain text, a table in a proportional font, proportional whole lines
lo_sources = []
a = animals(5, 55)
with open(os.path.join(out, "libreoffice_texto.txt"), "w", encoding="utf-8") as f:
    f.write("\n".join("\n".join(p) for p in text_pages(a, 55)) + "\n")
lo_sources.append("libreoffice_texto.txt")
write_expected("libreoffice_texto", a)

a = animals(6, 70)
rows = "".join("<tr><td>%d</td><td nowrap width='140'>%s</td><td>%d</td><td>%s</td><td>%s</td><td>%s</td></tr>"
               % (i + 1, x.number, x.age, x.sex, x.birth.strftime("%d/%m/%y"), x.remark) for i, x in enumerate(a))
with open(os.path.join(out, "libreoffice_tabela.html"), "w", encoding="utf-8") as f:
    f.write("<html><head><meta charset='utf-8'><style>body{font-family:'Liberation Sans';font-size:10pt}"
            "td,th{border:1px solid black;padding:2px 6px;white-space:nowrap}</style></head><body>"
            "<h3>%s</h3><p>%s</p><table cellspacing='0' width='100%%'><tr><th>Nº</th><th>D.I.A.</th><th>Idade</th>"
            "<th>Sexo</th><th>Nascimento</th><th>Obs.</th></tr>%s</table>"
            "<p style='font-size:7pt'>Nota: documento emitido pelo escritório da fazenda.</p></body></html>"
            % (HEADER[0], HEADER[1], rows))
lo_sources.append("libreoffice_tabela.html")
write_expected("libreoffice_tabela", a)

a = animals(7, 40)
body = "".join("<p style='margin:0;margin-left:1cm'>%s</p>" % x.line().replace(" ", "&nbsp;") for x in a)
with open(os.path.join(out, "libreoffice_proporcional.html"), "w", encoding="utf-8") as f:
    f.write("<html><head><meta charset='utf-8'></head><body style=\"font-family:'Liberation Serif';font-size:11pt\">"
            "<p>%s</p><p>%s</p>%s<p style='font-size:6pt'>Notas em letra miúda: idades em meses completos.</p>"
            "</body></html>" % (HEADER[0], HEADER[1], body))
lo_sources.append("libreoffice_proporcional.html")
write_expected("libreoffice_proporcional", a)

# one start of LibreOffice for all three, in a profile of its own (no user's settings, no lock)
profile = os.path.join(out, "lo-profile")
run("soffice", "-env:UserInstallation=file://" + profile, "--headless", "--norestore", "--convert-to", "pdf",
    "--outdir", out, *[os.path.join(out, s) for s in lo_sources])
shutil.rmtree(profile, ignore_errors=True)
for s in lo_sources:
    os.remove(os.path.join(out, s))

# ---- cairo: upright page, a page printed sideways, notes in small print beside the animals
import cairo  # noqa: E402

a = animals(8, 48)
surface = cairo.PDFSurface(os.path.join(out, "cairo_girado.pdf"), 595, 842)
cr = cairo.Context(surface)
for page, chunk in enumerate((a[:24], a[24:])):
    cr.save()
    if page == 1:
        # text running up the page, as a landscape table pasted into a portrait document
        cr.translate(60, 800)
        cr.rotate(-3.14159265358979 / 2)
    else:
        cr.translate(50, 60)
    cr.select_font_face("DejaVu Sans", cairo.FONT_SLANT_NORMAL, cairo.FONT_WEIGHT_NORMAL)
    cr.set_font_size(12)
    cr.move_to(0, 0)
    cr.show_text(HEADER[1])
    y = 24
    for x in chunk:
        # each field at its own position, in a proportional font
        for text, at in ((x.number, 0), (str(x.age), 150), (x.sex, 190), (x.birth.strftime("%d/%m/%y"), 220),
                         (x.remark, 300)):
            cr.set_font_size(10)
            cr.move_to(at, y)
            cr.show_text(text)
        y += 14
        if y % 98 == 10:
            cr.set_font_size(6)
            cr.move_to(20, y)
            cr.show_text("obs.: conferido por amostragem")
            y += 9
    cr.restore()
    cr.show_page()
surface.finish()
write_expected("cairo_girado", a)

# a scan: the page is a picture of the pre-summary, with no text in it
picture = cairo.ImageSurface(cairo.FORMAT_RGB24, 1240, 1754)
pc = cairo.Context(picture)
pc.set_source_rgb(1, 1, 1)
pc.paint()
pc.set_source_rgb(0, 0, 0)
pc.select_font_face("DejaVu Sans Mono")
pc.set_font_size(22)
for i, x in enumerate(animals(13, 40)):
    pc.move_to(80, 120 + 34 * i)
    pc.show_text(x.line())
scan = cairo.PDFSurface(os.path.join(out, "cairo_digitalizado.pdf"), 595, 842)
sc = cairo.Context(scan)
sc.scale(595 / 1240, 842 / 1754)
sc.set_source_surface(picture, 0, 0)
sc.paint()
scan.finish()

# the scan with the text layer an OCR program lays over it (what it reads of each animal is its
# own business: every animal must arrive right or be refused, and nothing else arrive)
a = animals(13, 40, expected="qualquer")
run("ocrmypdf", "-q", "-l", "eng", os.path.join(out, "cairo_digitalizado.pdf"), os.path.join(out, "ocrmypdf_digitalizado.pdf"))
write_expected("ocrmypdf_digitalizado", a)

# ---- reportlab: a table with grid lines in Helvetica, a 3-digit age, a remark with accents
from reportlab.lib import colors  # noqa: E402
from reportlab.lib.pagesizes import A4  # noqa: E402
from reportlab.lib.styles import getSampleStyleSheet  # noqa: E402
from reportlab.platypus import Paragraph, SimpleDocTemplate, Table, TableStyle  # noqa: E402

a = animals(9, 80)
for i in (10, 50):
    a[i] = Animal(9, i + 1, age=112 + i % 9, expected="recusa")
a[20] = Animal(9, 21, remark="GUZERÁ-0021")
styles = getSampleStyleSheet()
data = [["D.I.A.", "Idade", "Sexo", "Nascimento", "Obs."]] + [
    [x.number, str(x.age), x.sex, x.birth.strftime("%d/%m/%y"), x.remark] for x in a]
table = Table(data, repeatRows=1)
table.setStyle(TableStyle([("GRID", (0, 0), (-1, -1), 0.5, colors.black), ("FONT", (0, 0), (-1, -1), "Helvetica", 9)]))
SimpleDocTemplate(os.path.join(out, "reportlab_tabela.pdf"), pagesize=A4).build(
    [Paragraph(HEADER[0], styles["Heading2"]), Paragraph(HEADER[1], styles["Normal"]), table,
     Paragraph("<font size=6>Documento gerado eletronicamente.</font>", styles["Normal"])])
write_expected("reportlab_tabela", a)

# reportlab: a form, each animal's line the value of a text field (its text is in the field's
# appearance, where reportlab sets the blanks its own way)
from reportlab.pdfgen import canvas  # noqa: E402

a = animals(12, 30)
form = canvas.Canvas(os.path.join(out, "reportlab_formulario.pdf"), pagesize=A4)
form.setFont("Helvetica-Bold", 12)
form.drawString(50, 800, HEADER[1])
for i, x in enumerate(a):
    form.acroForm.textfield(name="dia%d" % i, value=x.line(), x=50, y=770 - 22 * i, width=450, height=18,
                            fontName="Helvetica", fontSize=10, borderWidth=0)
form.save()
write_expected("reportlab_formulario", a)

# ---- plain texts as editors save them
a = animals(10, 60)
breeds = ["NELORE", "GUZERÁ", "TABAPUÃ", "ANGUS"]
for i, x in enumerate(a):
    b = breeds[i % 4]
    x.remark = b + "-" * (11 - len(b) - 4) + "%04d" % (i + 1)
with open(os.path.join(out, "texto_utf8.txt"), "wb") as f:
    f.write(("\n".join(HEADER + [RULE] + [x.line() for x in a] + [RULE]) + "\n").encode("utf-8"))
write_expected("texto_utf8", a)
with open(os.path.join(out, "texto_cp1252.txt"), "wb") as f:
    f.write(("\r\n".join(HEADER + [RULE] + [x.line() for x in a]) + "\r\n").encode("cp1252"))
write_expected("texto_cp1252", a)
# a remark with a control character a program left in it, and a form feed between pages
lines = [x.line() for x in a[:30]]
lines[7] = lines[7][:40] + "\x07" + lines[7][40:]
with open(os.path.join(out, "texto_controle.txt"), "wb") as f:
    f.write(("\r\n".join(HEADER + lines[:15]) + "\r\n\f" + "\r\n".join(lines[15:]) + "\r\n").encode("cp1252"))
write_expected("texto_controle", a[:30])

print("ok")
