#pragma once

#include "lxgui/lxlineedit.h"

#include <cstdint>

class QMouseEvent;

// The one-line input of the intercom card dialogs: a card number, a person's name or a room number. The
// edit type decides the length, what may be typed and how the text is tidied when editing ends.
class VideoTalkPersonEdit : public LXGUI::LXLineEdit
{
    Q_OBJECT
public:
    enum EditType : int32_t {
        CardNumberType = 1, // eight hexadecimal digits, upper case
        PersonNameType = 2, // ten characters, no file-name specials
        RoomNumberType = 3, // up to four decimal digits
        LongNameType = 4,   // twenty characters, as a name
    };

    explicit VideoTalkPersonEdit(QWidget* parent = nullptr, int32_t editType = CardNumberType);

    // Applies the type's length and accepted characters; a new validator replaces the old one.
    void SetEditType(int32_t editType);
    int32_t EditType() const { return m_editType; }

signals:
    void SignalClickEdit(QString strText);

public slots:
    void OnTextChanged(QString strText);
    void OnEditEnd();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    int32_t m_editType = CardNumberType;
    int32_t m_maxLength = 8;
};
