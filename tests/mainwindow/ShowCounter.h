#pragma once

// A window of the program that stays open through every command, as the
// explorer does, and notes the shows of the job it is asked for.

#include "project/Project.h"
#include "ui/FormBase.h"

#include <functional>

class ShowCounter : public FormBase
{
public:
    ShowCounter()
    {
        setObjectName(QStringLiteral("zzShowCounter"));
        Load();
    }

    int shows = 0;
    // The job as the last show showed it.
    ProjectDocument shown;
    // Called at each show, when set.
    std::function<void()> onShow;

    void showJob() override
    {
        ++shows;
        shown = gvProject;
        if (onShow)
            onShow();
    }

protected:
    // No command closes it (a command that closes the project's windows
    // passes it by); its test deletes it.
    void Form_QueryUnload(bool& cancel) override { cancel = true; }
};
