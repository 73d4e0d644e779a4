#pragma once

#include <QKeySequence>
#include <QList>
#include <QWidget>

class QLabel;

// Captures one hot key: a letter, a digit or F1 to F12, plain or with exactly one of Shift, Ctrl or Alt
// (plain F1 refused). A key another hot key already uses is refused and reported in the label.
class QKeySequenceEditor : public QWidget
{
    Q_OBJECT
public:
    explicit QKeySequenceEditor(QWidget* parent = nullptr);

    QKeySequence GetKeySequence() const { return m_committed; }
    void SetExistingKeys(const QList<QKeySequence>& keys) { m_existing = keys; }
    QString LabelText() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    static bool IsAcceptedKey(int key);
    void ShowCommitted(const QString& emptyText);

    QKeySequence m_committed;
    QKeySequence m_candidate;
    QList<QKeySequence> m_existing;
    QString m_prompt;
    QString m_emptyText;
    QString m_conflictText;
    bool m_clearOnPress = true;
    QLabel* m_label = nullptr;
};
