#pragma once

class QString;
class QWidget;

// The access-control pages' prompts, titled by the caller (each page translates "Prompt" in its own words).

// A notice acknowledged with Yes.
void ShowPromptNotice(QWidget* parent, const QString& title, const QString& text);
// A question answered with OK or Cancel; true for OK only.
bool ConfirmPrompt(QWidget* parent, const QString& title, const QString& text);
