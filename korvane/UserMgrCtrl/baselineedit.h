#pragma once

#include <QString>

#include "lxgui/lxlineedit.h"

// The masked password field of the user editor: printable ASCII, at most 32 characters. Until the operator
// gives it focus it shows a fixed placeholder in place of a stored password, and it keeps the text really
// entered apart from what it displays, so the placeholder never reaches a caller.
class BaseLineEdit : public LXGUI::LXLineEdit
{
    Q_OBJECT
public:
    explicit BaseLineEdit(QWidget* parent = nullptr);

    // Back to the placeholder: nothing entered, not changed, not new.
    void Reset();
    // On: the field edits a password that does not exist yet (shown empty and counting as changed).
    void SetNewMode(bool on);
    bool IsChanged() const { return m_changed; }
    // The text the operator entered; never the placeholder.
    QString GetText() const { return m_enteredText; }

    static QString Placeholder() { return QStringLiteral("5679562043285560"); }

signals:
    void SignalChanged(QString text);

public slots:
    void OnTextChanged();

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void Watch(bool on);

    bool m_watching = false;
    bool m_newMode = false;
    bool m_changed = false;
    QString m_enteredText;
};
