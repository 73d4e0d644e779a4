#pragma once
// What a rule name edit of the pages accepts: word characters only, at most 21 of them.
class QLineEdit;

constexpr int kRuleNameMaxLength = 21;

void SetRuleNameInput(QLineEdit* edit);
