#pragma once

#include <cstdint>

#include "ACS/ACSMainControl/acsservices.h"

namespace LXGUI {
class LXComboBox;
}

// The controllers whose rule periods are special-day schedules (a tree-model test such as IsAsg, IsZrn).
using SpecialDayFamily = bool (MeridModel::ACSTreeModelExpand::*)(int64_t) const;

// Refills a rule editor's time-zone choice for the door: the all-day zone first and chosen, then the special-
// day zones when the door's controller is of the family, the week zones otherwise. Left empty when the door
// is no known channel (or the services lack the authority or device manager).
void FillDoorTimeZones(LXGUI::LXComboBox* choice, const ACSServices& services, int64_t door, SpecialDayFamily family);
