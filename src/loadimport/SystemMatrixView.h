#pragma once

#include <QObject>
#include <QRect>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class QCheckBox;
class QLabel;
class QTableWidget;
class QWidget;
class SystemMatrix;

// Where the pieces of the system choice stand on a dialog's panel, in twips.
struct SystemMatrixLayout
{
    QRect grid;          // lstSystem, as designed (its height follows its rows)
    QRect firstBox;      // chkSystem_0; the other boxes follow it to the right and down
    QRect firstLabel;    // lblSystem_0, the number of target column 1 (its size)
    QRect sourceHeading; // lblSystemHeadings_0
    QRect targetHeading; // lblSystemHeadings_1
    QString sourceHeadingText;
};

// The system choice as the user sees it: the read-only grid "lstSystem" of
// the listed source systems and, beside each row, the row of target boxes
// "chkSystem_<k>" under the column numbers "lblSystem_<c>". It shows a
// SystemMatrix and hands the user's clicks (also on the master box) to it;
// `changed` runs after each.
class SystemMatrixView : public QObject
{
public:
    SystemMatrixView(QWidget* panel, QCheckBox* master, SystemMatrix& matrix,
                     const SystemMatrixLayout& layout);

    // Shows the rows (seven cells each) and makes the grid as high as its
    // rows, a heading line and a scroll bar.
    void setRows(const std::vector<QStringList>& rows);
    // Creates or removes boxes and column numbers to match the matrix, and
    // places them beside the grid's rows.
    void rebuild();
    // Shows the states of the matrix's boxes and master box.
    void sync();
    // Makes the grid `pixels` wider than designed, its columns sharing the
    // room, and moves the boxes, their column numbers and their heading
    // right by as much (a maximised dialog).
    void setExtraWidth(int pixels);

    QTableWidget* grid() const { return m_grid; }
    // The grid's lower edge on the panel, in twips.
    int gridBottom() const;
    // The right edge of the last column of boxes on the panel, in twips.
    int rightEdge() const;

    std::function<void()> changed;

private:
    // The distance from one column of boxes to the next, in pixels.
    int boxPitch() const;
    // Gives the columns their designed widths, narrowed by their shares to
    // show every column in the grid's width.
    void fitColumns();

    QWidget* m_panel;
    QCheckBox* m_master;
    SystemMatrix& m_matrix;
    SystemMatrixLayout m_layout;
    QTableWidget* m_grid = nullptr;
    QLabel* m_targetHeading = nullptr;
    int m_extraWidth = 0;
    std::vector<QCheckBox*> m_boxes;
    std::vector<QLabel*> m_labels;
};
