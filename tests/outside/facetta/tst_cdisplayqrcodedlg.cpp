// The QR-code dialog: the code shown is the text's, and renewals are asked for with the kept value only
// while the dialog is shown.
#include <QLabel>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

#include "facetta/cdisplayqrcodedlg.h"
#include "meridsecurity/meridsecurity.h"

class TestCDisplayQRcodeDlg : public QObject
{
    Q_OBJECT
private slots:
    void showsTheTextsCode();
    void asksForRenewalsWhileShown();
};

void TestCDisplayQRcodeDlg::showsTheTextsCode()
{
    Facetta::CDisplayQRcodeDlg dialog;
    dialog.SetQRCodeValue(QStringLiteral("20240229101500&&120&&x&&y"), QStringLiteral("CC000001"));
    QCOMPARE(dialog.GetQRCodeImage(), MeridSecurity::QRCodeImage(QByteArray("20240229101500&&120&&x&&y"), 5));
    auto* label = dialog.findChild<QLabel*>(QStringLiteral("labelQRcode"));
    QVERIFY(label);
    QCOMPARE(label->pixmap(Qt::ReturnByValue).toImage().convertToFormat(QImage::Format_RGB32), dialog.GetQRCodeImage());
}

void TestCDisplayQRcodeDlg::asksForRenewalsWhileShown()
{
    Facetta::CDisplayQRcodeDlg dialog;
    QCOMPARE(dialog.GetRefreshInterval(), 30000);
    dialog.SetRefreshInterval(20);
    dialog.SetQRCodeValue(QStringLiteral("first"), QStringLiteral("CC000001"));
    QSignalSpy renewals(&dialog, &Facetta::CDisplayQRcodeDlg::SignalRefreshTimeout);
    dialog.show();
    QTRY_VERIFY(renewals.count() >= 2);
    QCOMPARE(renewals.at(0).at(0).toString(), QStringLiteral("CC000001"));
    dialog.hide();
    // Hidden, nothing is left to ask for a renewal.
    for (const QTimer* timer : dialog.findChildren<QTimer*>())
        QVERIFY(!timer->isActive());
}

QTEST_MAIN(TestCDisplayQRcodeDlg)
#include "tst_cdisplayqrcodedlg.moc"
