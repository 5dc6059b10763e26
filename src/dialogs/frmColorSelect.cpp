/*
 * Shows a grid of colour cells and hands the clicked colour to an owner window. The constructor
 * makes the hidden helpers and the three marking rectangles; the cells are built in Form_Load(),
 * because their size depends on the loaded window. Mouse events of the cells arrive through
 * eventFilter(), which moves the mark or takes the click. The communicator colour is the state
 * shared with the owner, so it must be set before the mark is drawn and before the owner is called
 * back.
 */
#include "dialogs/frmColorSelect.h"

#include "ui/ColorHandler.h"
#include "ui/FieldHelpers.h"
#include "ui/Twips.h"
#include "dialogs/ColorPalette.h"

#include <QEvent>
#include <QLabel>
#include <QMetaObject>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

namespace {
constexpr int DesignInsideHeight = 1365;
constexpr int BorderPixels = 1;

// One rectangle of the marking square: a border in one colour, see-through
// for the mouse so the cell below keeps the pointer.
class MarkRectangle : public QWidget
{
public:
    MarkRectangle(QWidget* parent, Qt::GlobalColor colour) : QWidget(parent), m_colour(colour)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        hide();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setPen(QPen(QColor(m_colour), BorderPixels));
        painter.setBrush(Qt::NoBrush);
        // A one-pixel outline from drawRect() reaches one pixel past the given width and height,
        // so the rectangle is shrunk by one to keep its right and bottom edges inside the widget.
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }

private:
    Qt::GlobalColor m_colour;
};
} // namespace

frmColorSelect::frmColorSelect(QWidget* parent) : FormBase(parent)
{
    setObjectName(QStringLiteral("frmColorSelect"));
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    setAutoFillBackground(true);
    QPalette back = palette();
    back.setColor(QPalette::Window, WindowsColorToQColor(0x00A4A0A0));
    setPalette(back);

    lblColorCommunicator = new QLabel(this);
    lblColorCommunicator->setObjectName(QStringLiteral("lblColorCommunicator"));
    lblColorCommunicator->setAutoFillBackground(true);
    lblColorCommunicator->hide();

    cmdDefaultButton = new QPushButton(QStringLiteral("Command1"), this);
    cmdDefaultButton->setObjectName(QStringLiteral("cmdDefaultButton"));
    cmdDefaultButton->setDefault(true);
    cmdDefaultButton->setGeometry(-200, -200, 41, 25); // outside the visible area
    connect(cmdDefaultButton, &QPushButton::clicked, this, &frmColorSelect::cmdDefaultButton_Click);
    // Enter and Esc both only hide the palette.
    setEscapeButton(cmdDefaultButton);

    static constexpr Qt::GlobalColor markColours[] = {Qt::black, Qt::white, Qt::black};
    for (int i = 0; i < 3; ++i) {
        shpCurrentColor[i] = new MarkRectangle(this, markColours[i]);
        shpCurrentColor[i]->setObjectName(QStringLiteral("shpCurrentColor_%1").arg(i));
    }
}

frmColorSelect* frmColorSelect::instance()
{
    frmColorSelect* palette = Forms::get<frmColorSelect>();
    palette->Load();
    return palette;
}

void frmColorSelect::Form_Load()
{
    BusyCursor();
    // The width is four fifths of the outer height, frame included.
    const int height = TwipsToPixelsY(DesignInsideHeight);
    // The frame is measured because the width follows the outer height. With a frame of 0, 1365
    // twips of height give 1092 twips of width, about 91 by 73 pixels at 96 dpi.
    const int frame = frameGeometry().height() - geometry().height();
    const int width = TwipsToPixelsX(PaletteWidthForHeight(PixelsToTwipsY(height + frame)));
    setFixedSize(width, height);
    for (int i = 0; i < int(lblColor.size()); ++i) {
        auto* cell = new QLabel(this);
        cell->setObjectName(QStringLiteral("lblColor_%1").arg(i));
        cell->setAutoFillBackground(true);
        // Without tracking, a label gets mouse moves only while a button is held, and the mark
        // would not follow a hovering pointer as it moves.
        cell->setMouseTracking(true);
        cell->setFrameShape(QFrame::Box);
        QPalette colours = cell->palette();
        colours.setColor(QPalette::Window, WindowsColorToQColor(PaletteColors[i]));
        colours.setColor(QPalette::WindowText, QColor(0x80, 0x80, 0x80));
        cell->setPalette(colours);
        cell->setGeometry(PaletteCellRect(i, width, height).toRect());
        // A QLabel has no click signal, so the filter is what makes a cell react to the mouse.
        cell->installEventFilter(this);
        lblColor[i] = cell;
    }
    // The rectangles were created in the constructor, before the cells, and later siblings are
    // stacked on top; raising them keeps the mark from being covered.
    for (QWidget* square : shpCurrentColor)
        square->raise();
    NormalCursor();
}

void frmColorSelect::setCommunicatorColor(qint32 color)
{
    // The Windows colour value is kept beside the label's palette, since cells are looked up by
    // that number and the palette holds only the converted QColor.
    m_communicator = color;
    QPalette colours = lblColorCommunicator->palette();
    colours.setColor(QPalette::Window, WindowsColorToQColor(color));
    lblColorCommunicator->setPalette(colours);
}

void frmColorSelect::Display()
{
    show();
    raise();
    activateWindow();
}

void frmColorSelect::DrawSquareAroundColorOnOwnerForm()
{
    const int cell = PaletteCellOfColor(m_communicator);
    if (cell >= 0)
        lblColor_MouseMove(cell);
}

void frmColorSelect::lblColor_MouseMove(int index)
{
    // The null test covers a call made before Form_Load() has filled the array.
    if (index < 0 || index >= int(lblColor.size()) || !lblColor[index])
        return;
    // The window works in pixels, so each inset is one border width.
    const std::array<QRect, 3> squares =
        MarkingSquares(lblColor[index]->geometry(), BorderPixels, BorderPixels, 1, 1);
    // Each rectangle is raised in turn, so where they overlap the one with the higher index lies
    // on top.
    for (int i = 0; i < 3; ++i) {
        shpCurrentColor[i]->setGeometry(squares[i]);
        shpCurrentColor[i]->show();
        shpCurrentColor[i]->raise();
    }
    m_marked = index;
}

void frmColorSelect::lblColor_Click(int index)
{
    if (index < 0 || index >= int(PaletteColors.size()))
        return;
    // Must come before the owner's slot is called: the direct connection runs the slot at once,
    // and it can only fetch the new colour if it is already here.
    setCommunicatorColor(PaletteColors[index]);
    if (m_owner) {
        QMetaObject::invokeMethod(m_owner, "SetControlColorToWhatWasOnColorSelectForm",
                                  Qt::DirectConnection);
        // An owner without an Apply button is fine.
        if (m_owner)
            if (auto* apply = m_owner->findChild<QPushButton*>(QStringLiteral("cmdApplyColors")))
                apply->setEnabled(true);
    }
    // With a visible owner the request ends in Form_QueryUnload(), which hides the palette and
    // cancels the unload.
    Unload();
}

void frmColorSelect::cmdDefaultButton_Click()
{
    hide();
}

void frmColorSelect::Form_QueryUnload(bool& cancel)
{
    // While the owner is open the palette only hides, keeping its grid and
    // its mark for the next use.
    if (m_owner && m_owner->isVisible()) {
        hide();
        cancel = true;
    }
}

bool frmColorSelect::eventFilter(QObject* watched, QEvent* event)
{
    for (int i = 0; i < int(lblColor.size()); ++i) {
        if (watched != lblColor[i])
            continue;
        // Enter is handled as well as MouseMove, so the mark jumps to a cell as soon as the
        // pointer arrives, without a further movement.
        if (event->type() == QEvent::MouseMove || event->type() == QEvent::Enter) {
            lblColor_MouseMove(i);
        } else if (event->type() == QEvent::MouseButtonRelease &&
                   static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton &&
                   lblColor[i]->rect().contains(static_cast<QMouseEvent*>(event)->pos())) {
            lblColor_Click(i);
            return true;
        }
        break;
    }
    return FormBase::eventFilter(watched, event);
}

EnhancedInput* frmColorSelect::ownerEnhancedInputObject() const
{
    // An object made here belongs to m_ownField, while one set from outside is only pointed to and
    // must outlive its use here. The members are mutable so that this const reader can create the
    // object on demand.
    if (!m_field) {
        m_ownField = std::make_unique<EnhancedInput>();
        m_field = m_ownField.get();
    }
    return m_field;
}
