#pragma once

#include <QMetaType>
#include <cstdint>

namespace HumanAttributes {

// The seven attribute codes a human-trait alarm gives of the detected person. The defaults describe a
// person of unknown sex in black long sleeves and black trousers, with nothing said of hat or bag.
struct HumanAttributesInfo
{
    int32_t iSex = 0;
    int32_t iUpperColor = 4;
    int32_t iUpperType = 1;
    int32_t iLowerColor = 4;
    int32_t iLowerType = 1;
    int32_t iHat = 0;
    int32_t iBag = 0;
};

} // namespace HumanAttributes

Q_DECLARE_METATYPE(HumanAttributes::HumanAttributesInfo)
