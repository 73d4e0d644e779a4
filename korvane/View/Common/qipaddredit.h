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
    void SetNextPart(QIpPartLineEdit* part);
    void SetPrevPart(QIpPartLineEdit* part);
    // Whether a complete number hands the focus on to the next part; off while the address is set.
    void SetAutoNext(bool on);
    // Room for the widest part ("255", or any three digits) in the current font, inside the box the style
    // draws around the text; the editor never gets less, so no part is ever clipped.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void focusInEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private slots:
    void text_edited(const QString& text);

private:
    QIpPartLineEdit* m_previous = nullptr;
    QIpPartLineEdit* m_next = nullptr;
    // The focus comes back from the next part by Backspace: the cursor goes to the end, nothing selected.
    bool m_keepCursor = false;
    bool m_autoNext = true;
};

// IPv4 address editor built from four part editors with "." labels between them. Its owner may read and
// write each part editor directly.
class QIpAddrEdit : public QWidget
{
    Q_OBJECT
public:
    explicit QIpAddrEdit(QWidget* parent = nullptr);

    // The four parts joined as "%1.%2.%3.%4"; an empty part stays empty.
    QString Text() const;
    // Splits at "." and writes the first up to four pieces; parts without a piece become empty. Setting an
    // address never moves the focus.
    void SetText(const QString& text);
    QIpPartLineEdit* Part(int index) const { return m_parts[index]; }
    void setFrame(bool frame);

signals:
    void textedited(const QString& text);
    void textchanged(const QString& text);

private slots:
    // Both carry the joined address, whatever part changed.
    void textchangedslot(const QString& text);
    void texteditedslot(const QString& text);

private:
    friend class QIpPartLineEdit;
    QIpPartLineEdit* m_parts[4] = {};
};
