#pragma once

#include <cstdint>

class QRect;

// One face the recognition found like the detected face: where its picture lies inside the alarm picture
// file, how alike it is (percent) and who it is.
struct IvsFaceCandidate
{
    int32_t nOffset = 0;
    int32_t nLength = 0;
    int32_t nSimilarity = 0;
    char szID[32] = {};
    char szName[64] = {};
};

// Reads an IVS rule file (the XML written beside an intelligent-video alarm picture) and keeps what the
// atlases need of it: the alarm type, the object boxes (0..8192 rule coordinates) and the face data.
class QIvsRuleParser
{
public:
    enum { MaxObjects = 16, MaxCandidates = 50, DefaultAlarmType = 300 };

    QIvsRuleParser();
    virtual ~QIvsRuleParser();

    // False, with the record reset, when the file is missing, is not XML or has no "IvsRule" root.
    bool Parse(const char* path);
    void Reset();

    int GetAlarmType() const { return m_nAlarmType; }
    int GetObjectCount() const { return m_nObjectCount; }
    int GetFaceDetectOffset() const { return m_nFaceOffset; }
    int GetFaceDetectLength() const { return m_nFaceLength; }
    int GetCandidateCount() const { return m_nCandidateCount; }
    // 0, or -1 (out untouched) for an index outside the boxes kept. Right and bottom are inclusive.
    int GetObjectRect(int index, QRect& out) const;
    int GetCandidate(int index, IvsFaceCandidate& out) const;

private:
    struct Box
    {
        int left = 0;
        int top = 0;
        int right = 0;
        int bottom = 0;
    };

    int m_nAlarmType = DefaultAlarmType;
    Box m_objects[MaxObjects];
    int m_nObjectCount = 0;
    int m_nFaceOffset = 0;
    int m_nFaceLength = 0;
    IvsFaceCandidate m_candidates[MaxCandidates];
    int m_nCandidateCount = 0;
};
