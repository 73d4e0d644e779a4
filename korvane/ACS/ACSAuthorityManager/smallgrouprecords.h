#pragma once

#include <cstdint>
#include <vector>

#include <QString>

// One member of a small group of a centralized controller: a door or a reader, with the id its node
// carries in the controller tree.
struct SmallGroupItem_t
{
    int64_t id = 0;
    // Handed back unchanged; members checked in the tree have 0.
    int32_t type = 0;
    QString name;
};

// A numbered small group of doors or readers, as the centralized rule editors hand it in and take it back.
struct SmallGroup_t
{
    int32_t id = 0;
    QString name;
    std::vector<SmallGroupItem_t> items;  // in display order
};
