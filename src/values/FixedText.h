#pragma once

#include <QString>

#include <cstddef>

// A text field of exactly N characters, as the project records and files
// hold them: assigning cuts a longer value and pads a shorter one with
// blanks. A field never assigned holds N blanks. Readers that compare or
// show the value use trimmed().
template <std::size_t N>
class FixedText
{
public:
    static constexpr std::size_t Width = N;

    FixedText() : m_text(static_cast<qsizetype>(N), QLatin1Char(' ')) {}
    FixedText(const QString& value) { assign(value); } // NOLINT: assignment semantics wanted
    FixedText& operator=(const QString& value)
    {
        assign(value);
        return *this;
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
    void assign(const QString& value)
    {
        m_text = value.left(static_cast<qsizetype>(N));
        if (m_text.size() < static_cast<qsizetype>(N))
            m_text.append(QString(static_cast<qsizetype>(N) - m_text.size(), QLatin1Char(' ')));
    }

    QString m_text;
};
