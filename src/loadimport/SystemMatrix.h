#pragma once

#include <vector>

// One pair that an import copies: listed source system `source` (from 1) into
// the open project's system `target` (1 to 5).
struct SystemPair
{
    int source = 0;
    int target = 0;

    bool operator==(const SystemPair&) const = default;
};

// Which system of a load program's file goes into which system of the open
// project: a master box that switches the import of equipment on and off, and
// beside each listed source system a row of five boxes, one per target
// system. Box k stands for source k / 5 + 1 and target k % 5 + 1.
//
// The boxes behave as the dialog's check boxes do: a change of a box's state,
// made by the user or by the program, runs its click handling at once, and
// setting the state a box already has runs nothing. Ticking a box (while the
// master box is ticked) disables the other boxes of its target column, so
// each target takes at most one source; unticking enables them again.
//
// The listing's life: removeBoxes() before a new listing, setSourceCount()
// with the rows listed, arrangeBoxes() to create the rows of boxes, then
// setDefaults(). Box 0 always exists.
class SystemMatrix
{
public:
    static constexpr int TargetCount = 5;
    // The most source systems a listing holds.
    static constexpr int MaxSources = 15;

    static int BoxIndex(int source, int target) { return (source - 1) * TargetCount + target - 1; }
    static int SourceOf(int box) { return box / TargetCount + 1; }
    static int TargetOf(int box) { return box % TargetCount + 1; }

    // clickDefaults: setting the defaults for one to three sources also runs
    // each default box's click handling when it was ticked already, so the
    // other boxes of the default columns are blocked even then.
    explicit SystemMatrix(bool clickDefaults = false);

    // N, the sources of the last listing (0 to MaxSources).
    int sourceCount() const { return m_sourceCount; }
    void setSourceCount(int count);

    // The boxes that exist: box 0 alone, or 5N after arrangeBoxes().
    int boxCount() const { return static_cast<int>(m_boxes.size()); }
    bool isTicked(int box) const;
    bool isEnabled(int box) const;
    // A box that does not exist is passed over.
    void setTicked(int box, bool ticked);

    bool masterTicked() const { return m_masterTicked; }
    bool masterEnabled() const { return m_masterEnabled; }
    void setMasterTicked(bool ticked);
    void setMasterEnabled(bool enabled) { m_masterEnabled = enabled; }

    // Unticks box 0 and removes every other box.
    void removeBoxes();
    // With the chosen file present: box 0 unticked and enabled, and the
    // boxes of the N rows created unticked and enabled; with no source the
    // master box is unticked and disabled. Without the file nothing changes.
    void arrangeBoxes(bool fileExists);
    // While the master box is enabled: every box of the N rows enabled and
    // the default pairs ticked: for one to three sources target t takes
    // source (t - 1) mod N + 1; for four or more target t takes source t
    // (with four, target 5 takes none). Sources past the fifth take none.
    void setDefaults();

    // Any box of the N rows ticked (the master box not looked at).
    bool anyTicked() const;
    // The pairs an import copies: none while the master box is unticked;
    // else every ticked box of the N rows, row by row and within a row
    // target by target.
    std::vector<SystemPair> pairs() const;

private:
    struct Box
    {
        bool ticked = false;
        bool enabled = true;
    };

    bool exists(int box) const { return box >= 0 && box < boxCount(); }
    void setEnabled(int box, bool enabled);
    void boxClicked(int box);
    void masterClicked();

    std::vector<Box> m_boxes = std::vector<Box>(1);
    int m_sourceCount = 0;
    bool m_masterTicked = false;
    bool m_masterEnabled = true;
    bool m_clickDefaults = false;
};
