#pragma once

#include "platform/DocumentOpener.h"

#include <QDesktopServices>
#include <QObject>
#include <QUrl>

#include <vector>

// Stands in for the desktop while it lives: the files and pages the program
// asks to open with their associated programs are recorded, not opened. Every
// kind of file has a program unless `program` is emptied.
class UrlRecorder : public QObject
{
    Q_OBJECT
public:
    UrlRecorder()
    {
        QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "openUrl");
        SetAssociationLookup([this](const QString&) { return program; });
    }
    ~UrlRecorder() override
    {
        QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
        SetAssociationLookup({});
    }

    QString program = QStringLiteral("writer.desktop");

    std::vector<QUrl> opened;

public slots:
    void openUrl(const QUrl& url) { opened.push_back(url); }
};
