// The numeric edit's value reader: any text in the box, in a few regional formats and with any
// count of decimals. The value written back reads as itself, and what the box paints without the
// focus reads as the same value.

#include "FuzzCheck.h"
#include "widgets/NumEdit.h"

#include <QApplication>

#include <cmath>

namespace {

QApplication* app = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    app = new QApplication(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const QLocale locales[] = {
        QLocale(QLocale::Portuguese, QLocale::Brazil), // 1.234,56
        QLocale::c(),                                  // 1,234.56
        QLocale(QLocale::German, QLocale::Switzerland),// 1’234.56
        QLocale(QLocale::Arabic, QLocale::Egypt),      // Arabic separators
        QLocale(QLocale::French, QLocale::France),     // narrow no-break space groups
    };
    const unsigned char control = fuzz::firstByte(data, size);
    QLocale::setDefault(locales[control % 5]);
    const int decimals = (control / 5) % 8 == 7 ? 255 : (control / 5) % 8;

    static widgets::NumEdit* edit = new widgets::NumEdit;
    edit->setDecimals(decimals);
    edit->setText(QString::fromUtf8(fuzz::bytesFrom(data, size, 1)));
    const double v = edit->value();
    FUZZ_CHECK(!std::isnan(v), "a text never reads as not-a-number");

    const QString painted = edit->formattedText();
    edit->setValue(v);
    const double written = edit->value();
    FUZZ_CHECK(!std::isnan(written), "the written value is a number");
    if (std::isfinite(v)) {
        FUZZ_CHECK(std::fabs(written - v) <= 0.5 * std::pow(10.0, -decimals) * (1 + 1e-9) + std::fabs(v) * 1e-15,
                   "written with its decimals, the value moves by half a last digit at most");
    } else {
        FUZZ_CHECK(written == 0, "a value too large for a number is written as 0");
    }
    FUZZ_CHECK(edit->text().size() <= 330 + decimals, "the written text stays bounded");
    edit->setValue(written);
    FUZZ_CHECK(edit->value() == written, "a written value reads back as itself");
    edit->setText(painted);
    FUZZ_CHECK(edit->value() == written, "the painted text reads as the written value");
    return 0;
}
