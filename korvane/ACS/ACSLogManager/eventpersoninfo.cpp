/*
 * Shows one access event as a photo above a column of caption and value labels. The constructor
 * builds the labels from one table and puts up the default photo, after which the same labels
 * serve event after event. SetEventInfo chooses by event type whether the middle rows describe a
 * person or a controller, has SetDeviceMode switch captions and visibility to match, then writes
 * the values. The device manager and the person store are only borrowed, so both must outlive the
 * panel.
 */
#include "ACS/ACSLogManager/eventpersoninfo.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QSpacerItem>
#include <QVBoxLayout>

#include "ACS/ACSLogManager/stretchedpicture.h"
#include "ACS/ACSMainControl/acsphotofilename.h"
#include "View/Common/vudevefunc.h"
#include "meridlogic/idevice.h"
#include "meridlogic/idevicemanager.h"
#include "meridmodel/acsuserdatamanager.h"

namespace {

const char kDefaultPhoto[] = "./Skin/theme1/ACS/photo_popwindow.png";
constexpr int kDoorChannelKind = 6;

// One line of the panel. The first two texts are the object names of its labels; the last two are
// untranslated captions that go through tr when they are shown. A null deviceCaption marks a row
// without a meaning of its own for a controller.
struct RowText
{
    const char* caption;
    const char* value;
    const char* personCaption;
    const char* deviceCaption;
};

// The order must match the Row enumeration below, since both index the same label arrays.
// QT_TRANSLATE_NOOP only marks the captions for the translation tools under the context that
// EventPersonInfo::tr looks them up in.
const RowText kRows[] = {
    {"lblDoor", "lblDoorText", QT_TRANSLATE_NOOP("EventPersonInfo", "Door:"), nullptr},
    {"lblTime", "lblTimeText", QT_TRANSLATE_NOOP("EventPersonInfo", "Time:"), nullptr},
    {"lblJobNum", "lblJobNumText", QT_TRANSLATE_NOOP("EventPersonInfo", "Job Number:"),
     QT_TRANSLATE_NOOP("EventPersonInfo", "Device IP:")},
    {"lblName", "lblNameText", QT_TRANSLATE_NOOP("EventPersonInfo", "Name:"),
     QT_TRANSLATE_NOOP("EventPersonInfo", "Device Type:")},
    {"lblGender", "lblGenderText", QT_TRANSLATE_NOOP("EventPersonInfo", "Gender:"),
     QT_TRANSLATE_NOOP("EventPersonInfo", "Device Model:")},
    {"lblDepartment", "lblDepartmentText", QT_TRANSLATE_NOOP("EventPersonInfo", "Department:"),
     QT_TRANSLATE_NOOP("EventPersonInfo", "Device State:")},
    {"lblCardNum", "lblCardNumText", QT_TRANSLATE_NOOP("EventPersonInfo", "Card Number:"),
     QT_TRANSLATE_NOOP("EventPersonInfo", "Device Channel:")},
    {"lblTel", "lblTelText", QT_TRANSLATE_NOOP("EventPersonInfo", "Tel.:"), nullptr},
    {"lblIDNum", "lblIDNumText", QT_TRANSLATE_NOOP("EventPersonInfo", "ID Number:"), nullptr},
};
constexpr int kRowCount = int(sizeof kRows / sizeof kRows[0]);
// RowJobNum to RowCardNum (2 to 6) must stay adjacent and each keep a device caption, because
// SetDeviceMode runs over them as one range.
enum Row { RowDoor, RowTime, RowJobNum, RowName, RowGender, RowDepartment, RowCardNum, RowTel, RowIDNum };

} // namespace

// Bare pointers to the labels: the host widget is their parent and deletes them, so the form
// itself frees nothing.
struct EventPersonInfoForm
{
    QLabel* picFaceIcon = nullptr;
    QLabel* captions[kRowCount] = {};
    QLabel* values[kRowCount] = {};

    void setupUi(QWidget* host)
    {
        // A name the owner has already given the host is kept.
        if (host->objectName().isEmpty())
            host->setObjectName(QStringLiteral("EventPersonInfo"));
        host->setWindowTitle(QStringLiteral("Form"));
        host->resize(315, 516);
        auto* outer = new QVBoxLayout(host);
        outer->setObjectName(QStringLiteral("verticalLayout_3"));
        outer->setSpacing(0);
        outer->setContentsMargins(0, 0, 0, 0);
        auto* top = new QVBoxLayout();
        top->setObjectName(QStringLiteral("verticalLayout_2"));
        top->setSpacing(0);
        outer->addLayout(top);
        top->addSpacerItem(new QSpacerItem(20, 13, QSizePolicy::Minimum, QSizePolicy::Fixed));

        auto* photoGrid = new QGridLayout();
        photoGrid->setObjectName(QStringLiteral("gridLayout"));
        photoGrid->setSpacing(0);
        // Equal stretching spacers in the columns on both sides keep the photo centred.
        photoGrid->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 1, 0);
        picFaceIcon = new QLabel(host);
        picFaceIcon->setObjectName(QStringLiteral("picFaceIcon"));
        // The fixed size takes effect at once, so the constructor can already scale the default
        // photo to 150 x 200 before any layout has run.
        picFaceIcon->setFixedSize(150, 200);
        photoGrid->addWidget(picFaceIcon, 1, 1);
        photoGrid->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 1, 3);
        top->addLayout(photoGrid);

        auto* rows = new QVBoxLayout();
        rows->setObjectName(QStringLiteral("verticalLayout"));
        rows->setSpacing(0);
        rows->setContentsMargins(10, 10, 0, 0);
        for (int row = 0; row < kRowCount; ++row) {
            auto* line = new QHBoxLayout();
            // The first row has no suffix and the others count from 2: row 1 is
            // horizontalLayout_2, row 8 horizontalLayout_9.
            line->setObjectName(row == 0 ? QStringLiteral("horizontalLayout")
                                         : QStringLiteral("horizontalLayout_%1").arg(row + 1));
            line->setSpacing(0);
            captions[row] = new QLabel(host);
            captions[row]->setObjectName(QLatin1String(kRows[row].caption));
            captions[row]->setFixedSize(100, 30);
            values[row] = new QLabel(host);
            values[row]->setObjectName(QLatin1String(kRows[row].value));
            values[row]->setFixedSize(200, 30);
            line->addWidget(captions[row]);
            line->addWidget(values[row]);
            rows->addLayout(line);
        }
        top->addLayout(rows);
        // Takes up spare height so that the rows stay together below the photo.
        outer->addSpacerItem(new QSpacerItem(20, 1, QSizePolicy::Minimum, QSizePolicy::Expanding));
        // The form starts with the person captions, the set in which each row has a text.
        for (int row = 0; row < kRowCount; ++row)
            captions[row]->setText(EventPersonInfo::tr(kRows[row].personCaption));
    }
};

EventPersonInfo::EventPersonInfo(MeridLogic::IDeviceManager* devices, const MeridModel::ACSUserDataManager* persons,
                                 QWidget* parent)
    : QWidget(parent), m_form(new EventPersonInfoForm), m_pDevices(devices), m_pPersons(persons)
{
    // The labels must exist before the default photo is set on one of them.
    m_form->setupUi(this);
    ShowDefaultPhoto();
}

// Defined here because the unique_ptr needs the complete EventPersonInfoForm to delete it; the
// header only declares that type.
EventPersonInfo::~EventPersonInfo() = default;

// Decides which reading of the rows an event gets. A code missing from the list, 104 or 108 for
// example, is shown as a person's event.
bool EventPersonInfo::IsDeviceEventType(int eventType)
{
    switch (eventType) {
    case 2: case 22: case 23: case 101: case 102: case 103: case 105: case 106: case 107: case 111: case 112:
    case 123: case 124: case 126: case 127: case 128: case 129: case 131:
        return true;
    default:
        return false;
    }
}

void EventPersonInfo::SetEventInfo(const EventPersonData_t& info)
{
    QLabel* const* values = m_form->values;
    if (IsDeviceEventType(info.iEventType)) {
        SetDeviceMode(true);
        MeridLogic::TabDevice_t device;
        // A result of 0 means the device was found.
        if (m_pDevices && m_pDevices->GetDeviceInfo(info.iDeviceID, device) == 0) {
            values[RowJobNum]->setText(QString::fromStdString(device.m_address));
            values[RowName]->setText(tr("Access Controller"));
            QString state = tr("Offline");
            int doors = 0;
            // Without a device object the state stays Offline, the door count 0 and the model row
            // untouched. An object that was obtained has to be released once, after its last use.
            if (MeridLogic::IDevice* object = m_pDevices->GetDevice(info.iDeviceID)) {
                doors = object->GetChannelCount(kDoorChannelKind);
                values[RowGender]->setText(QString::fromStdString(object->GetDeviceTypeName()));
                if (object->IsOnline())
                    state = tr("Online");
                object->Release();
            }
            values[RowDepartment]->setText(state);
            values[RowCardNum]->setText(QString::number(doors));
        }
    } else {
        SetDeviceMode(false);
        // The event carries the card number in its stored form; the person store turns it into the
        // form operators see. Without a store the stored form is shown.
        const QString card = m_pPersons ? m_pPersons->GetShowCardNumber(info.strCardNo) : info.strCardNo;
        const std::pair<Row, QString> texts[] = {
            {RowCardNum, card},          {RowJobNum, info.strJobNum},       {RowName, info.strName},
            {RowGender, info.strGender}, {RowDepartment, info.strDepartment}, {RowTel, info.strTelephone},
            {RowIDNum, info.strIDNum}};
        for (const auto& text : texts) {
            values[text.first]->setText(text.second);
            // The value labels are fixed at 200 pixels, so the tooltip lets the operator read a
            // text that does not fit.
            values[text.first]->setToolTip(text.second);
        }
    }
    values[RowDoor]->setText(info.strDoorName);
    values[RowDoor]->setToolTip(info.strDoorName);
    values[RowTime]->setText(info.strTime);
    values[RowTime]->setToolTip(info.strTime);

    // strPhoto is a bare file name joined to the folder text with no separator added, so that text
    // has to end with one.
    const QString photo = info.strPhoto.isEmpty()
                              ? QString::fromLatin1(kDefaultPhoto)
                              : ACSPersonPicFolder() + info.strPhoto;
    SetPhoto(photo);
}

// Changes captions and visibility but no values, so whoever switches the mode must also write the
// rows that changed meaning.
void EventPersonInfo::SetDeviceMode(bool device)
{
    m_form->picFaceIcon->setVisible(!device);
    for (int row = RowJobNum; row <= RowCardNum; ++row)
        m_form->captions[row]->setText(tr(device ? kRows[row].deviceCaption : kRows[row].personCaption));
    // These two rows have no device caption and are hidden as a whole for a controller.
    for (int row : {RowTel, RowIDNum}) {
        m_form->captions[row]->setVisible(!device);
        m_form->values[row]->setVisible(!device);
    }
}

void EventPersonInfo::SetPhoto(const QString& path)
{
    ShowStretchedPicture(m_form->picFaceIcon, path);
}

void EventPersonInfo::ShowDefaultPhoto()
{
    SetPhoto(QString::fromLatin1(kDefaultPhoto));
}
