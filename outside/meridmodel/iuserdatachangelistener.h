#pragma once

#include <vector>

#include "meridmodel/acsperson.h"

namespace MeridModel {

// Told by the person store when persons changed in a way the controllers must learn of. Answers true when
// the change reached them (or there was nothing to send).
class IUserDataChangeListener
{
public:
    virtual ~IUserDataChangeListener() = default;

    virtual bool OnPersonsChanged(const std::vector<unsigned long>& personCodes, RightUserOperatorType_e type) = 0;
    virtual bool OnPersonChanged(unsigned long personCode, RightUserOperatorType_e type) = 0;
};

} // namespace MeridModel
