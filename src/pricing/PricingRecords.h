#pragma once

#include "project/Project.h"

// The project records the pricing engine reads and writes, in one place.
namespace Rec {
inline SystemQuotesRec& quotes()
{
    return SystemQuotes;
}
inline ModelInfoRec& modelInfo(int system)
{
    return ModelInfo[static_cast<std::size_t>(system)];
}
inline CLGModelRec& clg(int system)
{
    return CLGModelData[static_cast<std::size_t>(system)];
}
inline HTGModelRec& htg(int system)
{
    return HTGModelData[static_cast<std::size_t>(system)];
}
inline WHModelRec& wh(int system)
{
    return WHModelData[static_cast<std::size_t>(system)];
}
inline bool taxLabor()
{
    return GPDProjectFormat.TaxLabor;
}
// The system shown, always kept within 0 to 4.
inline int currentSystem()
{
    return (CurrentSystem < 0 || CurrentSystem >= NumberOfSystems) ? 0 : CurrentSystem;
}
inline void setCurrentSystem(int system)
{
    CurrentSystem = static_cast<qint16>(system);
}
} // namespace Rec
