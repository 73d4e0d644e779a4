/*
 * Writes integers as text through a string stream, one function for each integer width.
 */
#include "FormView/IOTReport/inttostdstring.h"

#include <sstream>

std::string IntToStdString(int value)
{
    std::ostringstream text;
    text << value;
    return text.str();
}

std::string Int64ToStdString(int64_t value)
{
    std::ostringstream text;
    text << value;
    return text.str();
}
