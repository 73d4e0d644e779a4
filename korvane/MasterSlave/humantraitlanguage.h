#pragma once

// The strips lay their attribute column a little wider for the Chinese interface; the language code is
// read from the settings afresh at each call, so a change of language shows at the next layout.
bool IsHumanTraitChineseLayout();
// The width of the box a person picture is centred in when the attribute column shows beside it.
int HumanTraitNarrowBoxWidth();
