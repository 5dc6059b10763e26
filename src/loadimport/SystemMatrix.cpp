/*
 * Keeps the tick and enabled states of the source-by-target boxes as plain data, without widgets.
 * A tick goes through setTicked, which stores the new state and then runs boxClicked to block or
 * free the column; the master box works the same way through masterClicked. The loops cover
 * m_sourceCount rows, which can be more than the boxes created so far, so the box accessors check
 * the index themselves.
 */
#include "loadimport/SystemMatrix.h"

#include <algorithm>

SystemMatrix::SystemMatrix(bool clickDefaults) : m_clickDefaults(clickDefaults) {}

void SystemMatrix::setSourceCount(int count)
{
    m_sourceCount = std::clamp(count, 0, MaxSources);
}

bool SystemMatrix::isTicked(int box) const
{
    return exists(box) && m_boxes[static_cast<std::size_t>(box)].ticked;
}

bool SystemMatrix::isEnabled(int box) const
{
    return exists(box) && m_boxes[static_cast<std::size_t>(box)].enabled;
}

void SystemMatrix::setTicked(int box, bool ticked)
{
    if (!exists(box) || isTicked(box) == ticked)
        return;
    // Stored before the click handling, because boxClicked reads the new state back from the box.
    m_boxes[static_cast<std::size_t>(box)].ticked = ticked;
    boxClicked(box);
}

void SystemMatrix::setEnabled(int box, bool enabled)
{
    if (exists(box))
        m_boxes[static_cast<std::size_t>(box)].enabled = enabled;
}

void SystemMatrix::setMasterTicked(bool ticked)
{
    if (m_masterTicked == ticked)
        return;
    // Set first: boxClicked returns at once while the master box is unticked, so masterClicked can
    // untick and disable box by box without a column being enabled again.
    m_masterTicked = ticked;
    masterClicked();
}

void SystemMatrix::boxClicked(int box)
{
    if (!m_masterTicked)
        return;
    // A ticked box blocks the other sources of its target; unticked, it
    // frees them again.
    const bool others = !isTicked(box);
    for (int row = 0; row < m_sourceCount; ++row) {
        // The same column in each row: with three sources, box 7 gives k = 2, 7 and 12, and boxes
        // 2 and 12 are changed.
        const int k = row * TargetCount + box % TargetCount;
        if (k != box)
            setEnabled(k, others);
    }
}

void SystemMatrix::masterClicked()
{
    if (m_masterTicked) {
        setDefaults();
        return;
    }
    for (int k = 0; k < m_sourceCount * TargetCount; ++k) {
        setTicked(k, false);
        setEnabled(k, false);
    }
}

void SystemMatrix::removeBoxes()
{
    setTicked(0, false);
    m_boxes.resize(1);
}

void SystemMatrix::arrangeBoxes(bool fileExists)
{
    if (!fileExists)
        return;
    setTicked(0, false);
    setEnabled(0, true);
    if (m_sourceCount <= 0) {
        setMasterTicked(false);
        m_masterEnabled = false;
        return;
    }
    // Box{} fills only the boxes added here; those already there keep their state, which is why
    // removeBoxes comes first.
    m_boxes.resize(static_cast<std::size_t>(m_sourceCount * TargetCount), Box{});
}

void SystemMatrix::setDefaults()
{
    if (!m_masterEnabled)
        return;
    for (int k = 0; k < m_sourceCount * TargetCount; ++k)
        setEnabled(k, true);
    if (m_sourceCount <= 0)
        return;
    const bool fewSources = m_sourceCount <= 3;
    // With two sources, targets 1 to 5 take sources 1, 2, 1, 2, 1, which are boxes 0, 6, 2, 8, 4.
    std::vector<int> defaults;
    for (int target = 1; target <= TargetCount; ++target)
        defaults.push_back(
            BoxIndex(fewSources ? (target - 1) % m_sourceCount + 1 : target, target));
    // In box order, as the rows are walked.
    std::sort(defaults.begin(), defaults.end());
    for (const int box : defaults) {
        // With four sources, target 5 gives box 24, past the 20 that exist, and setTicked passes
        // over it.
        setTicked(box, true);
        if (fewSources && m_clickDefaults && exists(box))
            boxClicked(box);
    }
}

bool SystemMatrix::anyTicked() const
{
    for (int k = 0; k < m_sourceCount * TargetCount; ++k) {
        if (isTicked(k))
            return true;
    }
    return false;
}

std::vector<SystemPair> SystemMatrix::pairs() const
{
    std::vector<SystemPair> chosen;
    if (!m_masterTicked)
        return chosen;
    for (int source = 1; source <= m_sourceCount; ++source) {
        for (int target = 1; target <= TargetCount; ++target) {
            if (isTicked(BoxIndex(source, target)))
                chosen.push_back({source, target});
        }
    }
    return chosen;
}
