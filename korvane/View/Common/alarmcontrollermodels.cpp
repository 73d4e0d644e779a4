#include "View/Common/alarmcontrollermodels.h"

#include <algorithm>
#include <iterator>

namespace {
const char* const kAlarmControllerModels[] = {"KV-ARC2008", "KV-ARC2016", "KV-ARC3008", "KV-ARC5408", "KV-ARC5416"};
} // namespace

bool IsAlarmControllerModel(const std::string& model)
{
    return std::any_of(std::begin(kAlarmControllerModels), std::end(kAlarmControllerModels),
                       [&](const char* name) { return model == name; });
}
