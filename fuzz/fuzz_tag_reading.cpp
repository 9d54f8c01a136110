// The tag reader's normaliser: any text, as a packet of the serial reader or as the DIA box holds
// it. A tag comes out as its 15 digits and reads back as itself; a refusal always says why; any
// other text comes out as it went in, trimmed and without control characters.

#include "FuzzCheck.h"
#include "lots/TagReading.h"

using lots::TagReading;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = QString::fromUtf8(fuzz::bytesFrom(data, size));
    const TagReading r = TagReading::of(text);

    QString plain;
    for (const QChar c : text)
        if (!(c.unicode() < 0x20 || (c.unicode() >= 0x7f && c.unicode() < 0xa0)))
            plain.append(c);
    plain = plain.trimmed();

    switch (r.form) {
    case TagReading::Form::Blank:
        FUZZ_CHECK(plain.isEmpty(), "blank only when nothing is left");
        FUZZ_CHECK(r.number.isEmpty() && r.reason.isEmpty(), "a blank carries nothing");
        break;
    case TagReading::Form::Tag: {
        FUZZ_CHECK(r.number.size() == TagReading::TagDigits, "a tag has 15 digits");
        for (const QChar c : r.number)
            FUZZ_CHECK(c >= u'0' && c <= u'9', "a tag is digits only");
        const TagReading again = TagReading::of(r.number);
        FUZZ_CHECK(again.form == TagReading::Form::Tag && again.number == r.number, "a tag reads back as itself");
        const TagReading padded = TagReading::of(QStringLiteral("0") + r.number);
        FUZZ_CHECK(padded.form == TagReading::Form::Tag && padded.number == r.number,
                   "the stored 16-digit form reads back as the tag");
        break;
    }
    case TagReading::Form::Refused:
        FUZZ_CHECK(!r.reason.isEmpty(), "a refusal says why");
        FUZZ_CHECK(r.reason.size() < 400, "the reason stays short whatever came");
        break;
    case TagReading::Form::Other: {
        FUZZ_CHECK(r.number == plain, "other text goes on as it came, trimmed");
        const TagReading again = TagReading::of(r.number);
        FUZZ_CHECK(again.form == TagReading::Form::Other && again.number == r.number, "the same judgement twice");
        break;
    }
    }
    return 0;
}
