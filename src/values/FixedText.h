#pragma once

#include <QByteArrayView>
#include <QString>

#include <algorithm>
#include <cstddef>

// UTF-8 text as N characters: cut or padded with blanks, built in one
// allocation. Of a longer text only the bytes that reach those characters
// are read, here and in TextFromUtf8.
QString PaddedTextFromUtf8(QByteArrayView utf8, qsizetype width);
// UTF-8 text cut to at most `width` characters, as QString::fromUtf8 would
// decode it.
QString TextFromUtf8(QByteArrayView utf8, qsizetype width);

// A text field of exactly N characters, as the project records and files
// hold them: assigning cuts a longer value and pads a shorter one with
// blanks. A field never assigned holds N blanks. Readers that compare or
// show the value use trimmed().
template <std::size_t N> class FixedText
{
public:
    static constexpr std::size_t Width = N;

    // Blank fields share one text until they are assigned.
    FixedText() : m_text(blanks()) {}
    FixedText(const QString& value) { assign(value); } // NOLINT: assignment semantics wanted
    FixedText& operator=(const QString& value)
    {
        assign(value);
        return *this;
    }

    // UTF-8 text as a database stores it, assigned as its decoded text would
    // be, without a decoded copy in between.
    static FixedText fromUtf8(QByteArrayView utf8)
    {
        FixedText text;
        if (!utf8.isEmpty())
            text.m_text = PaddedTextFromUtf8(utf8, static_cast<qsizetype>(N));
        return text;
    }

    // The full N characters, padding included.
    const QString& text() const { return m_text; }
    // The value without leading and trailing blanks.
    QString trimmed() const { return m_text.trimmed(); }
    // The value without the padding on the right.
    QString rtrimmed() const
    {
        qsizetype end = m_text.size();
        while (end > 0 && m_text.at(end - 1) == QLatin1Char(' '))
            --end;
        return m_text.left(end);
    }
    bool isBlank() const { return m_text.trimmed().isEmpty(); }

    bool operator==(const FixedText& other) const { return m_text == other.m_text; }
    bool operator!=(const FixedText& other) const { return m_text != other.m_text; }

private:
    static const QString& blanks()
    {
        static const QString text(static_cast<qsizetype>(N), QLatin1Char(' '));
        return text;
    }

    void assign(const QString& value)
    {
        constexpr auto width = static_cast<qsizetype>(N);
        if (value.size() >= width) {
            m_text = value.left(width);
            return;
        }
        if (value.isEmpty()) {
            m_text = blanks();
            return;
        }
        // One allocation: the value, then the padding.
        QString padded(width, Qt::Uninitialized);
        QChar* out = padded.data();
        std::copy(value.cbegin(), value.cend(), out);
        std::fill(out + value.size(), out + width, QLatin1Char(' '));
        m_text = std::move(padded);
    }

    QString m_text;
};
