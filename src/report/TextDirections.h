#pragma once

#include <vector>

class QString;
class QTextLine;

// A stretch of text of one direction as a laid-out line places it: the
// characters from start to end (positions in the text laid out), whose
// glyphs stand together from left to right in the line's coordinates.
struct DirectionRun
{
    int start = 0;
    int end = 0;
    bool rightToLeft = false;
    double left = 0;
    double right = 0;
};

// The characters from start to end of the laid-out line (text is the text
// laid out) cut where their direction changes, as the line's layout
// resolved it, in the order of the text. Each run is drawn right to left or
// left to right as a whole and stands where the line put it; a character
// that draws nothing (a tab) goes with the run before it.
std::vector<DirectionRun> LineDirectionRuns(const QTextLine& line, const QString& text, int start,
                                            int end);

// The text cut where its direction changes, laid out as one paragraph whose
// direction its first letter of a strong direction sets
// (QString::isRightToLeft); a text without a right-to-left letter is one
// left-to-right run.
std::vector<DirectionRun> TextDirectionRuns(const QString& text);
