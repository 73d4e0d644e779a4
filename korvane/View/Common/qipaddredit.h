#pragma once

#include <QLineEdit>
#include <QWidget>

class QIpAddrEdit;

// One of the four parts of an IPv4 address editor: 0 to 255, centred, selected on focus.
class QIpPartLineEdit : public QLineEdit
{
    Q_OBJECT
public:
    QIpPartLineEdit(QIpAddrEdit* owner, QWidget* parent = nullptr);
    void SetNeighbours(QIpPartLineEdit* previous, QIpPartLineEdit* next);
    // Room for the widest part ("255", or any three digits) in the current font, inside the box the style
    // draws around the text; the editor never gets less, so no part is ever clipped.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void focusInEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private slots:
    void OnTextEdited(const QString& text);

private:
    QIpPartLineEdit* m_previous = nullptr;
    QIpPartLineEdit* m_next = nullptr;
    // The focus comes back from the next part by Backspace: the cursor goes to the end, nothing selected.
    bool m_keepCursor = false;
};

// IPv4 address editor built from four part editors with "." labels between them. Its owner may read and
// write each part editor directly.
class QIpAddrEdit : public QWidget
{
    Q_OBJECT
public:
    explicit QIpAddrEdit(QWidget* parent = nullptr);

    // The four parts joined as "%1.%2.%3.%4"; an empty part stays empty.
    QString text() const;
    // Splits at "." and writes the first up to four pieces; parts without a piece become empty.
    void setText(const QString& text);
    QIpPartLineEdit* Part(int index) const { return m_parts[index]; }
    void setFrame(bool frame);

signals:
    void textedited(const QString& text);
    void textchanged(const QString& text);

private:
    friend class QIpPartLineEdit;
    QIpPartLineEdit* m_parts[4] = {};
};
