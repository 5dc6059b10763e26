#include "values/FixedText.h"

#include <QStringDecoder>

QString PaddedTextFromUtf8(QByteArrayView utf8, qsizetype width)
{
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
