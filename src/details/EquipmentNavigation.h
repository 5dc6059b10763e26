#pragma once

#include <vector>

// The arrow and Enter key maps of the equipment detail windows: for each box,
// the box that Left, Right, Up, Down and Enter lead to (by control name).
struct NavigationEntry
{
    const char* box;
    const char* left;
    const char* right;
    const char* up;
    const char* down;
    const char* enter;
};

const std::vector<NavigationEntry>& DetailedModelDataKeyMap();
const std::vector<NavigationEntry>& MiscModelDataKeyMap();
const std::vector<NavigationEntry>& WaterHeaterKeyMap();
