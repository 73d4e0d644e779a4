/*
 * Keeps one constant table of the reader routes, built on the first call and shared by reference
 * with each caller. QT_TRANSLATE_NOOP only marks the texts for translation, so whoever shows one
 * has to translate it in the context named here.
 */
#include "ACS/ACSAuthorityManager/antipassbackroutechoice.h"

#include <QtGlobal>

const std::array<AntiPassBackRouteChoice, 10>& AntiPassBackRouteChoices()
{
    // The pattern repeats the two reader lists as text, two digits per reader and a colon between
    // the sides: {1, 3} and {2, 4} give "0103:0204". Nothing derives one from the other, so change
    // both together.
    static const std::array<AntiPassBackRouteChoice, 10> choices = {{
        {"rdoBtn1And2", QT_TRANSLATE_NOOP("AntiPassBackEditWidget", "Reader1And2 Antipass"), {1}, {2}, "01:02"},
        {"rdoBtn3And4", QT_TRANSLATE_NOOP("AntiPassBackEditWidget", "Reader3And4 Antipass"), {3}, {4}, "03:04"},
        {"rdoBtn5And6", QT_TRANSLATE_NOOP("AntiPassBackEditWidget", "Reader5And6 Antipass"), {5}, {6}, "05:06"},
        {"rdoBtn7And8", QT_TRANSLATE_NOOP("AntiPassBackEditWidget", "Reader7And8 Antipass"), {7}, {8}, "07:08"},
        {"rdoBtn13And24", QT_TRANSLATE_NOOP("AntiPassBackEditWidget", "Reader13And24 Antipass"), {1, 3}, {2, 4}, "0103:0204"},
        {"rdoBtn57And68", QT_TRANSLATE_NOOP("AntiPassBackEditWidget", "Reader57And68 Antipass"), {5, 7}, {6, 8}, "0507:0608"},
        {"rdoBtn1And23", QT_TRANSLATE_NOOP("AntiPassBackEditWidget", "Reader1And23 Antipass"), {1}, {2, 3}, "01:0203"},
        {"rdoBtn1And234", QT_TRANSLATE_NOOP("AntiPassBackEditWidget", "Reader1And234 Antipass"), {1}, {2, 3, 4}, "01:020304"},
        {"rdoBtn1And23456", QT_TRANSLATE_NOOP("AntiPassBackEditWidget", "Reader1And23456 Antipass"), {1}, {2, 3, 4, 5, 6}, "01:0203040506"},
        {"rdoBtn1And2345678", QT_TRANSLATE_NOOP("AntiPassBackEditWidget", "Reader1And2345678 Antipass"), {1}, {2, 3, 4, 5, 6, 7, 8}, "01:02030405060708"},
    }};
    return choices;
}
