// The footnote toolbar's 100 ms state timer reads the selection of the box
// and decides the tools' states on every tick; the footnote text goes through
// the RTF writer on every edit of a project footnote. Both on a long footnote
// (200 formatted paragraphs, all selected).
#include "richtext/RtfReader.h"
#include "richtext/RtfWriter.h"
#include "projectdata/RichTextToolbar.h"
#include "support/BenchMain.h"

#include <QGuiApplication>
#include <QTextCursor>
#include <QTextDocument>

#include <benchmark/benchmark.h>

namespace {

// Hands back RTF rather than the document itself, so the tick and write benchmarks first parse it
// and work on the document the reader makes of it.
QString LongFootnote()
{
    QTextDocument document;
    QTextCursor cursor(&document);
    for (int i = 0; i < 200; ++i) {
        QTextCharFormat bold;
        // Weight and colour change from one paragraph to the next, so neighbouring runs don't
        // share a format. With i below 200 the red value equals i and never wraps.
        bold.setFontWeight(i % 2 ? QFont::Bold : QFont::Normal);
        bold.setForeground(QColor(i % 255, 0, 0));
        cursor.insertText(QStringLiteral("Paragraph %1: the equipment carries a warranty of "
                                         "<$$$$> for parts and labour, caf\u00e9 \u20ac. ")
                              .arg(i),
                          bold);
        QTextCharFormat italic;
        italic.setFontItalic(true);
        cursor.insertText(QStringLiteral("Terms apply."), italic);
        QTextBlockFormat block;
        block.setAlignment(i % 3 ? Qt::AlignLeft : Qt::AlignHCenter);
        // The block format goes to the block opened here, not the one just filled: i = 0 centres
        // the second paragraph, the first keeps the default alignment, and an empty block is left
        // at the end.
        cursor.insertBlock(block);
    }
    return DocumentToRtf(document);
}

void BM_ToolbarTick(benchmark::State& state)
{
    QTextDocument document;
    RtfToDocument(LongFootnote(), &document);
    QTextCursor cursor(&document);
    cursor.select(QTextCursor::Document);
    ToolbarTickInput input;
    input.boxHasFocus = true;
    input.lastFontName = ToolbarLastFontName(QStringLiteral("Arial"));
    for (auto _ : state) {
        // Read again on each pass, so the time covers both walking the selection and deciding the
        // states; the font name is worked out once, before the loop.
        input.selection = ReadRichTextSelection(cursor);
        benchmark::DoNotOptimize(ToolbarTick(input));
    }
}
BENCHMARK(BM_ToolbarTick)->Unit(benchmark::kMillisecond);

void BM_FootnoteWrite(benchmark::State& state)
{
    QTextDocument document;
    RtfToDocument(LongFootnote(), &document);
    for (auto _ : state)
        benchmark::DoNotOptimize(DocumentToRtf(document));
}
BENCHMARK(BM_FootnoteWrite)->Unit(benchmark::kMillisecond);

void BM_FootnoteRead(benchmark::State& state)
{
    const QString rtf = LongFootnote();
    for (auto _ : state) {
        // A fresh document for each pass, so its construction and destruction are timed along with
        // the parse.
        QTextDocument document;
        RtfToDocument(rtf, &document);
        benchmark::DoNotOptimize(document.blockCount());
    }
}
BENCHMARK(BM_FootnoteRead)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return RunBenchmarks<QGuiApplication>(argc, argv);
}
