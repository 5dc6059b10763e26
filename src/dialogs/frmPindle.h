#pragma once

#include "ui/FormBase.h"

class QWidget;
class ViewPort;

// One scrolling page with what the sales proposal shows for one system:
// banner, project summary, cooling and heating equipment, footnotes. The
// page only lays these out in its view port and takes the colour scheme; its
// fields and buttons have no behaviour of their own.
class frmPindle : public FormBase
{
    Q_OBJECT
public:
    explicit frmPindle(QWidget* parent = nullptr);

    QWidget* view() const { return m_view; }

protected:
    void Form_Load() override;

private:
    QWidget* m_view = nullptr;
    ViewPort* m_viewPort = nullptr;
};
