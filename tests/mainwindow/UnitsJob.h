#pragma once

// A small job of units opened through the main window, for walks that look
// at what the windows store for it.

#include "DerivedTotals.h"
#include "MainWindowSession.h"

#include "mainwindow/frmMDI.h"
#include "pricing/EquipmentTotals.h"
#include "pricing/JobPrices.h"
#include "pricing/PricingRecords.h"
#include "platform/MessageService.h"
#include "project/Project.h"
#include "project/ProjectStore.h"

#include <QFile>
#include <QString>
#include <QStringList>

#include <functional>
#include <initializer_list>

struct JobUnit
{
    Rec::Unit unit;
    Money cost;
    Money sale;
    const char* model;
};

// The units given, each one of system 1 (PriceFirstSystemUnit) with its model
// number, taxed at `rate` at a "Profit (%)" of `profit`, with what `more` adds
// to the job, the job's figures worked out, written to the new file `path`
// and opened through the main window.
inline void OpenUnitsJob(frmMDI& mdi, const QString& path, std::initializer_list<JobUnit> units,
                         double rate = 0, double profit = 0,
                         const std::function<void(ProjectDocument&)>& more = {})
{
    gvProject = ProjectDocument{};
    InitializeProjectDocument(gvProject);
    SystemQuotes.TaxPercentage = rate;
    SystemQuotes.TotalGrossMargin = profit;
    for (const JobUnit& u : units) {
        PriceFirstSystemUnit(u.unit, u.cost, u.sale);
        const QString model = QString::fromLatin1(u.model);
        switch (u.unit) {
        case Rec::Unit::Cooling:
            Rec::clg(0).ModelNum = model;
            break;
        case Rec::Unit::Heating:
            Rec::htg(0).ModelNum = model;
            break;
        case Rec::Unit::WaterHeater:
            Rec::wh(0).ModelNum = model;
            break;
        }
    }
    if (more)
        more(gvProject);
    RecomputeEquipmentTotals();
    WorkOutJobPrices();
    QFile::remove(path);
    SaveToNewFileAndOpen(mdi, path);
}

// Save through the main window, which says nothing; the job the file `path`
// then holds.
inline ProjectDocument SavedSilently(frmMDI& mdi, const MessageScript& script, const QString& path)
{
    const qsizetype before = script.messages().size();
    mdi.ActiveBar_Click("ToolSave");
    settle();
    EXPECT_EQ(script.messages().mid(before), QStringList{});
    return JobSavedIn(path);
}
