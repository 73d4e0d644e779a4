#include "ACS/ACSUserManager/detailformwidgets.h"

#include <QLabel>

#include "lxgui/lxdatetimeedit.h"
#include "lxgui/lxradiobutton.h"

QLabel* NewFieldCaption(QWidget* parent, const char* name)
{
    auto* label = NewNamedWidget<QLabel>(parent, name);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

LXGUI::LXRadioButton* NewSexRadio(QWidget* parent, const char* name)
{
    auto* radio = NewNamedWidget<LXGUI::LXRadioButton>(parent, name);
    radio->setFixedSize(75, 22);
    radio->setFocusPolicy(Qt::NoFocus);
    return radio;
}

LXGUI::LXDateTimeEdit* NewValidityTimeEdit(QWidget* parent, const char* name)
{
    auto* edit = NewNamedWidget<LXGUI::LXDateTimeEdit>(parent, name);
    edit->setDisplayFormat(QStringLiteral("yyyy/M/d H:mm:ss"));
    return edit;
}
