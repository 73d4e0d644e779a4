#pragma once
// What the calibration tab keeps per calibration area and per staff. The tree items of the tab carry the
// address of one of these in their user role; the page owns them.

class QShapeLine;
class QShapeRegion;

// A staff of known real length inside an area.
struct StaffItem
{
    static constexpr int kHorizontal = 1;
    static constexpr int kVertical = 2;

    int nType = 0;                 // kHorizontal or kVertical
    double dRealLength = 0.0;      // metres
    QShapeLine* pLine = nullptr;   // child shape of the area (the operator owns it through the area)
};

// A calibration area: its polygon, how many staffs of each kind it has, and the two hidden test staffs.
struct CalibAreaItem
{
    static constexpr int kMaxVerticalStaffs = 3;
    static constexpr int kMaxHorizontalStaffs = 1;

    QShapeRegion* pRegion = nullptr;
    int nVerStaffCount = 0;
    int nHorStaffCount = 0;
    double dVerRealLength = 1.0;
    double dHorRealLength = 1.0;
    QShapeLine* pVerTestStaff = nullptr;   // hidden children of pRegion, shown only while testing
    QShapeLine* pHorTestStaff = nullptr;
};
