/*
 * Tests a system's three sale prices against zero and collects the indexes that pass; the count is
 * the size of that same list, so the two agree.
 */
#include "reportdata/PricedSystems.h"

bool IsSystemPriced(const ModelInfoRec& prices)
{
    return prices.CLGSalePrice != 0.0F || prices.HTGSalePrice != 0.0F || prices.WHSalePrice != 0.0F;
}

std::vector<int> PricedSystems(const ProjectDocument& project)
{
    std::vector<int> systems;
    for (int i = 0; i < NumberOfSystems; ++i) {
        if (IsSystemPriced(project.ModelInfo[i]))
            systems.push_back(i);
    }
    return systems;
}

int PricedSystemCount(const ProjectDocument& project)
{
    return static_cast<int>(PricedSystems(project).size());
}
