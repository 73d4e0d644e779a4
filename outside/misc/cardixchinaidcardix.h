#pragma once

#include <QDate>
#include <QImage>
#include <QObject>
#include <QString>

namespace Cardix {

// What one read of a resident ID card gives. The reader writes the card's photo to a file of its own and
// leaves its full path in photoPath (empty: the card gave no photo).
struct _ChinaIDPerson
{
    QString text;
    QString name;
    int sex = 0;
    QString certificateNumber;
    QString nation;
    QDate birthday = QDate(1985, 3, 15);
    QString address;
    QString photoPath;
};

enum ChinaIDCardixErrorCode_e {
    ChinaIDCardixSuccess = 0,
    ChinaIDCardixLoadDllFailed = 1,
    ChinaIDCardixResolveFunctionFailed = 2,
    ChinaIDCardixDeviceNotFound = 3,
    ChinaIDCardixNoSamId = 4,
    ChinaIDCardixNotAuthenticated = 5,
    ChinaIDCardixCardNotFound = 6,
    ChinaIDCardixOpenDeviceFailed = 7,
};

// The desk reader of resident ID cards. Here it reads a simulated reader, which tests (and a person trying
// the client) load through the Sim... hooks: a card on the reader, or a fault the reader reports.
class ChinaIDCardix : public QObject
{
    Q_OBJECT
public:
    explicit ChinaIDCardix(QObject* parent = nullptr);

    // Reads the card on the reader into the record. Success leaves the card's particulars, and its photo
    // written to the reader's own file; any other result leaves the record as it was.
    ChinaIDCardixErrorCode_e ReadIDCard(_ChinaIDPerson& person);

    // The simulated reader. A card placed stays until it is taken off; a fault set is reported by every read
    // until it is cleared with 0 (the raw value is reported, unknown ones included).
    struct SimCard
    {
        QString name;
        int sex = 0;
        QString certificateNumber;
        QString nation;
        QDate birthday;
        QString address;
        QImage photo;   // null: the card holds no photo
    };
    static void SimPlaceCard(const SimCard& card);
    static void SimTakeCardOff();
    static void SimSetFault(int code);
    // Where the reader writes the photo of the card it read.
    static QString SimPhotoPath();
};

} // namespace Cardix
