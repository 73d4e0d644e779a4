#pragma once

#include <QImage>
#include <QMap>
#include <QString>
#include <memory>

#include "AlarmCtrl/qivsalarmatlasdlg.h"

class QLabel;
class QIvsPicWidget;
class QIvsRuleParser;

// An alarm shown in the face atlas, kept under the index of its cell.
struct IvsAtlasAlarmRecord
{
    int nAlarmType = 0;
    unsigned long long nTime = 0;
    QString strSource;
    QString strRulePath;
    QString strPicPath;
};

// The twin of the IVS alarm atlas for face alarms and alarms outside the IVS range: one picture stretched
// without boxes (the detected face for a face-recognition alarm); a click on it shows who the face was
// recognised as, with up to three candidate faces and their similarity.
class QIvsFaceAtlasDlg : public QIvsAlarmAtlasDlg
{
    Q_OBJECT
public:
    enum { CandidateCells = 3 };

    explicit QIvsFaceAtlasDlg(QWidget* parent = nullptr);
    ~QIvsFaceAtlasDlg() override;

    // Contracts the dialog, hides the details and empties the atlas; the dialog is not moved.
    void Reset() override;
    void ShowRecognitionInfo(bool on);

    QIvsPicWidget* CandidateCell(int i) const;
    QLabel* SimilarityLabel(int i) const;

public slots:
    void OnIvsAlarmNotify(int nAlarmType, unsigned long long nTime, QString strSource, QString strRulePath,
                          QString strPicPath, bool bShowPic) override;
    void OnPicClicked(int nId) override;
    void OnPicDblClicked(int nId) override;
    void OnContract();
    void OnExpand();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QLabel* MakeLabel(const QString& name, const QString& text);
    // Empty texts and placeholder faces: what a new recognition starts from.
    void ClearRecognitionInfo();
    void LayoutDetails();

    QLabel* m_lblIDTip = nullptr;
    QLabel* m_lblNameTip = nullptr;
    QLabel* m_lblTimeTip = nullptr;
    QLabel* m_lblSourceTip = nullptr;
    QLabel* m_lblID = nullptr;
    QLabel* m_lblName = nullptr;
    QLabel* m_lblTime = nullptr;
    QLabel* m_lblSource = nullptr;
    QLabel* m_lblRecognitionInfo = nullptr;
    QIvsPicWidget* m_candidates[CandidateCells] = {};
    QLabel* m_similarity[CandidateCells] = {};
    std::unique_ptr<QIvsRuleParser> m_pParser;
    QImage m_placeholder;
    QMap<int, IvsAtlasAlarmRecord> m_records;
};
