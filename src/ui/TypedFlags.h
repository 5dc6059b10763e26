#pragma once

#include <set>

// What the user typed into a window's boxes and the job has not taken: one
// flag per box, set as the user changes the box's text (typing, a paste, a
// value chosen in a help dialog) and cleared as the box is taken (left, or
// taken first by a command) or as what was typed is given up (a refusal put
// the box back, the window shows other records). Only the box the user is in
// can hold typing, and a show of the job leaves a box that holds typing as
// the user typed it. A window names its boxes by what it knows them by: the
// box itself, its name or its place.
template <class Box> class TypedFlags
{
public:
    // The user changed the box's text.
    void typed(const Box& box) { m_typed.insert(box); }
    bool isTyped(const Box& box) const { return m_typed.count(box) > 0; }
    // Whether any box holds typing.
    bool any() const { return !m_typed.empty(); }
    // The box is taken: true when it held typing, which it no longer does.
    bool take(const Box& box) { return m_typed.erase(box) > 0; }
    // What was typed into the box, or into every box, is no longer to be
    // taken.
    void forget(const Box& box) { m_typed.erase(box); }
    void forgetAll() { m_typed.clear(); }

private:
    std::set<Box> m_typed;
};
