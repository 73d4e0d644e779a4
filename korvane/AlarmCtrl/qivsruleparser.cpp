#include "AlarmCtrl/qivsruleparser.h"

#include <QRect>
#include <algorithm>
#include <cctype>
#include <climits>
#include <cstring>
#include <pugixml.hpp>

namespace {

// Leading blanks, an optional sign, then digits up to the first other character; no digits gives 0.
// Values beyond the 32-bit range are held at its ends.
int ReadDecimal(const char* text)
{
    if (!text)
        return 0;
    while (std::isspace(static_cast<unsigned char>(*text)))
        ++text;
    bool negative = false;
    if (*text == '+' || *text == '-')
        negative = (*text++ == '-');
    long long value = 0;
    while (std::isdigit(static_cast<unsigned char>(*text))) {
        value = value * 10 + (*text++ - '0');
        if (value > static_cast<long long>(INT_MAX) + 1)
            value = static_cast<long long>(INT_MAX) + 1;
    }
    if (negative)
        value = -value;
    return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

template <size_t N>
void CopyText(char (&field)[N], const char* text)
{
    std::memset(field, 0, N);
    if (text)
        std::strncpy(field, text, N - 1);
}

} // namespace

QIvsRuleParser::QIvsRuleParser() = default;

QIvsRuleParser::~QIvsRuleParser() = default;

void QIvsRuleParser::Reset()
{
    m_nAlarmType = DefaultAlarmType;
    std::fill(std::begin(m_objects), std::end(m_objects), Box());
    m_nObjectCount = 0;
    m_nFaceOffset = 0;
    m_nFaceLength = 0;
    std::fill(std::begin(m_candidates), std::end(m_candidates), IvsFaceCandidate());
    m_nCandidateCount = 0;
}

bool QIvsRuleParser::Parse(const char* path)
{
    Reset();
    if (!path)
        return false;
    pugi::xml_document doc;
    if (!doc.load_file(path, pugi::parse_default, pugi::encoding_auto))
        return false;
    const pugi::xml_node root = doc.child("IvsRule");
    if (!root)
        return false;

    if (const pugi::xml_node type = root.child("AlarmType"))
        m_nAlarmType = ReadDecimal(type.child_value());

    if (const pugi::xml_node objects = root.child("Objects")) {
        const int count = objects.attribute("count").as_int();
        int index = 0;
        for (pugi::xml_node object = objects.first_child(); object && index < count && index < MaxObjects;
             object = object.next_sibling()) {
            if (object.type() != pugi::node_element)
                continue;
            if (const pugi::xml_node rect = object.child("Rect")) {
                Box& box = m_objects[index];
                box.left = rect.attribute("left").as_int();
                box.top = rect.attribute("top").as_int();
                box.right = rect.attribute("right").as_int();
                box.bottom = rect.attribute("bottom").as_int();
            }
            ++index;
        }
        m_nObjectCount = std::clamp(count, 0, static_cast<int>(MaxObjects));
    }

    if (const pugi::xml_node face = root.child("FaceRecognition")) {
        const pugi::xml_node detect = face.child("Detect");
        m_nFaceOffset = detect.attribute("offset").as_int();
        m_nFaceLength = detect.attribute("length").as_int();
        const pugi::xml_node recognition = face.child("Recognition");
        const int count = recognition.attribute("count").as_int();
        int index = 0;
        for (pugi::xml_node item = recognition.first_child(); item && index < count && index < MaxCandidates;
             item = item.next_sibling()) {
            if (item.type() != pugi::node_element)
                continue;
            IvsFaceCandidate& candidate = m_candidates[index];
            candidate.nOffset = item.attribute("offset").as_int();
            candidate.nLength = item.attribute("length").as_int();
            candidate.nSimilarity = item.attribute("similarity").as_int();
            CopyText(candidate.szID, item.attribute("id").as_string());
            CopyText(candidate.szName, item.attribute("name").as_string());
            ++index;
        }
        m_nCandidateCount = std::clamp(count, 0, static_cast<int>(MaxCandidates));
    }
    return true;
}

int QIvsRuleParser::GetObjectRect(int index, QRect& out) const
{
    if (index < 0 || index >= m_nObjectCount)
        return -1;
    const Box& box = m_objects[index];
    out = QRect(QPoint(box.left, box.top), QPoint(box.right, box.bottom));
    return 0;
}

int QIvsRuleParser::GetCandidate(int index, IvsFaceCandidate& out) const
{
    if (index < 0 || index >= m_nCandidateCount)
        return -1;
    out = m_candidates[index];
    return 0;
}
