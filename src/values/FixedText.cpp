#include "values/FixedText.h"

#include <QStringDecoder>

namespace {
// The bytes of a UTF-8 text that can reach its first `width` characters: no
// character takes more than three bytes per UTF-16 unit and an invalid byte
// becomes one character, while a leading byte order mark and a sequence cut
// short at the end take at most three bytes each.
QByteArrayView bytesReaching(QByteArrayView utf8, qsizetype width)
{
    return utf8.first(std::min(utf8.size(), 3 * width + 6));
}
} // namespace

QString TextFromUtf8(QByteArrayView utf8, qsizetype width)
{
    QString text = QString::fromUtf8(bytesReaching(utf8, width));
    text.truncate(width);
    return text;
}

QString PaddedTextFromUtf8(QByteArrayView utf8, qsizetype width)
{
    utf8 = bytesReaching(utf8, width);
    // A UTF-8 text never decodes to more characters than it has bytes.
    QString text(std::max(width, utf8.size()), Qt::Uninitialized);
    // As QString::fromUtf8 decodes: a leading byte order mark is dropped.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QChar* end = decoder.appendToBuffer(text.data(), utf8);
    const qsizetype length = end - text.constData();
    if (length < width)
        std::fill(text.data() + length, text.data() + width, QLatin1Char(' '));
    text.truncate(width);
    return text;
}
