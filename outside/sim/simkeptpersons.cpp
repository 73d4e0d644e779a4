#include "sim/simkeptpersons.h"

#include <algorithm>
#include <set>
#include <sstream>

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <pugixml.hpp>

#include "facetta/vudevefun.h"
#include "sim/simtypes.h"
#include "wkl/dprintlog.h"
#include "wkl/dscramble.h"

namespace Sim {

namespace {
template <typename Numbers>
std::string ListOf(const Numbers& values)
{
    std::string text;
    for (const auto value : values) {
        if (!text.empty())
            text += ',';
        text += std::to_string(value);
    }
    return text;
}

std::vector<int> IntsOf(const char* text)
{
    std::vector<int> values;
    for (const QString& item : QString::fromUtf8(text).split(QLatin1Char(','), Qt::SkipEmptyParts))
        values.push_back(item.toInt());
    return values;
}

std::array<int32_t, 6> TimeOf(const char* text)
{
    std::array<int32_t, 6> time{};
    const std::vector<int> values = IntsOf(text);
    for (size_t i = 0; i < time.size() && i < values.size(); ++i)
        time[i] = values[i];
    return time;
}

std::string Base64Of(const std::vector<char>& bytes)
{
    return QByteArray(bytes.data(), int(bytes.size())).toBase64().toStdString();
}

std::vector<char> BytesOf(const char* text)
{
    const QByteArray bytes = QByteArray::fromBase64(QByteArray(text));
    return std::vector<char>(bytes.begin(), bytes.end());
}

// Card and door passwords are kept scrambled, as the controller keeps them in its flash; it must give them
// back, so the scramble is reversible. Files of earlier versions hold them in clear under "password".
const char kScrambled[] = "scrambledPassword";

void WritePassword(pugi::xml_node node, const std::string& password)
{
    if (!password.empty())
        node.append_attribute(kScrambled) = wkl::ScrambleText(QString::fromLatin1(password.data(), int(password.size())))
                                                .toStdString()
                                                .c_str();
}

std::string PasswordOf(const pugi::xml_node& node)
{
    const pugi::xml_attribute scrambled = node.attribute(kScrambled);
    if (!scrambled)
        return node.attribute("password").as_string();
    // Latin-1 both ways: the bytes come back as they were written, whatever they are.
    return wkl::UnscrambleText(QString::fromLatin1(scrambled.as_string())).toLatin1().toStdString();
}

// A record number as kept: a decimal from 1 to the last 32-bit number, else 0.
int RecordNoOf(const pugi::xml_node& node)
{
    const char* text = node.attribute("recordNo").as_string();
    return Facetta::VudeveFun::IsDecimalIn(text, 1, INT32_MAX) ? int(QByteArray(text).toLongLong()) : 0;
}

void WriteCard(pugi::xml_node node, const SimCard& card)
{
    node.append_attribute("no") = card.cardNo.c_str();
    node.append_attribute("personId") = card.personId.c_str();
    node.append_attribute("person") = card.personName.c_str();
    node.append_attribute("valid") = card.valid;
    WritePassword(node, card.password);
    node.append_attribute("type") = card.cardType;
    node.append_attribute("room") = card.room.c_str();
    node.append_attribute("status") = card.status;
    node.append_attribute("fingerprints") = card.fingerprints;
    node.append_attribute("fingerprintSize") = card.fingerprintSize;
    node.append_attribute("photo") = card.photo;
    node.append_attribute("face") = card.face;
    node.append_attribute("recordNo") = card.recordNo;
    node.append_attribute("doors") = ListOf(card.doors).c_str();
    node.append_attribute("sections") = ListOf(card.timeSections).c_str();
    node.append_attribute("extended") = card.extended;
    node.append_attribute("from") = ListOf(card.validFrom).c_str();
    node.append_attribute("to") = ListOf(card.validTo).c_str();
    node.append_attribute("useCount") = card.useCount;
    node.append_attribute("firstEnter") = card.firstEnter;
    node.append_attribute("handicapped") = card.handicapped;
    node.append_attribute("identityCard") = card.identityCard.c_str();
    node.append_attribute("antiPassDoors") = ListOf(card.antiPassDoors).c_str();
    node.append_attribute("antiPassResetSecs") = card.antiPassResetSecs;
}

SimCard ReadCard(const pugi::xml_node& node)
{
    SimCard card;
    card.cardNo = node.attribute("no").as_string();
    card.personId = node.attribute("personId").as_string();
    card.personName = node.attribute("person").as_string();
    card.valid = node.attribute("valid").as_bool(true);
    card.password = PasswordOf(node);
    card.cardType = node.attribute("type").as_int(0);
    card.room = node.attribute("room").as_string();
    card.status = node.attribute("status").as_int(0);
    card.fingerprints = node.attribute("fingerprints").as_int(0);
    card.fingerprintSize = node.attribute("fingerprintSize").as_int(256);
    card.photo = node.attribute("photo").as_bool(false);
    card.face = node.attribute("face").as_bool(false);
    card.recordNo = RecordNoOf(node);
    card.doors = IntsOf(node.attribute("doors").as_string());
    card.timeSections = IntsOf(node.attribute("sections").as_string());
    card.extended = node.attribute("extended").as_bool(false);
    card.validFrom = TimeOf(node.attribute("from").as_string());
    card.validTo = TimeOf(node.attribute("to").as_string());
    card.useCount = node.attribute("useCount").as_int(0);
    card.firstEnter = node.attribute("firstEnter").as_int(0);
    card.handicapped = node.attribute("handicapped").as_int(0);
    card.identityCard = node.attribute("identityCard").as_string();
    card.antiPassDoors = IntsOf(node.attribute("antiPassDoors").as_string());
    card.antiPassResetSecs = node.attribute("antiPassResetSecs").as_int(0);
    return card;
}
} // namespace

const char* KeptPersonsSection()
{
    return "Persons";
}

std::string KeptPersonsXml(const DeviceRecord& device)
{
    pugi::xml_document document;
    pugi::xml_node persons = document.append_child("Kept");
    persons.append_attribute("nextRecordNo") = static_cast<long long>(device.authority.nextRecordNo);
    for (const SimCard& card : device.cards)
        WriteCard(persons.append_child("Card"), card);
    for (const SimDoorPassword& password : device.doorPasswords) {
        pugi::xml_node node = persons.append_child("Password");
        node.append_attribute("userId") = password.userId.c_str();
        WritePassword(node, password.password);
        node.append_attribute("recordNo") = password.recordNo;
        node.append_attribute("doors") = ListOf(password.doors).c_str();
        node.append_attribute("sections") = ListOf(password.timeSections).c_str();
        node.append_attribute("extended") = password.extended;
        node.append_attribute("from") = ListOf(password.validFrom).c_str();
        node.append_attribute("to") = ListOf(password.validTo).c_str();
    }
    for (const auto& face : device.authority.faces) {
        pugi::xml_node node = persons.append_child("Face");
        node.append_attribute("personId") = face.first.c_str();
        node.append_attribute("name") = face.second.name.c_str();
        for (const std::vector<char>& feature : face.second.features)
            node.append_child("Feature").text() = Base64Of(feature).c_str();
        for (const std::vector<char>& photo : face.second.photos)
            node.append_child("Photo").text() = Base64Of(photo).c_str();
    }
    std::ostringstream text;
    persons.print(text, "", pugi::format_raw);
    return text.str();
}

bool ReadKeptPersons(const std::string& xml, DeviceRecord* device)
{
    pugi::xml_document document;
    if (!document.load_string(("<s>" + xml + "</s>").c_str()))
        return false;
    const pugi::xml_node persons = document.child("s").child("Kept");
    if (!persons)
        return false;
    std::vector<SimCard> cards;
    for (const pugi::xml_node node : persons.children("Card"))
        cards.push_back(ReadCard(node));
    std::vector<SimDoorPassword> passwords;
    for (const pugi::xml_node node : persons.children("Password")) {
        SimDoorPassword password;
        password.userId = node.attribute("userId").as_string();
        password.password = PasswordOf(node);
        password.recordNo = RecordNoOf(node);
        password.doors = IntsOf(node.attribute("doors").as_string());
        password.timeSections = IntsOf(node.attribute("sections").as_string());
        password.extended = node.attribute("extended").as_bool(false);
        password.validFrom = TimeOf(node.attribute("from").as_string());
        password.validTo = TimeOf(node.attribute("to").as_string());
        passwords.push_back(password);
    }
    std::map<std::string, SimFace> faces;
    for (const pugi::xml_node node : persons.children("Face")) {
        SimFace& face = faces[node.attribute("personId").as_string()];
        face.name = node.attribute("name").as_string();
        for (const pugi::xml_node item : node.children("Feature"))
            face.features.push_back(BytesOf(item.text().as_string()));
        for (const pugi::xml_node item : node.children("Photo"))
            face.photos.push_back(BytesOf(item.text().as_string()));
    }
    // The next number lies past every number the controller ever gave: past what it says it gives next and
    // past every record it holds, so that no number comes round again, also from a list whose next number
    // was lost or damaged.
    int64_t next = device->authority.nextRecordNo;
    const char* keptNext = persons.attribute("nextRecordNo").as_string();
    if (Facetta::VudeveFun::IsDecimalIn(keptNext, 1, kNoRecordNoLeft))
        next = std::max<int64_t>(next, QByteArray(keptNext).toLongLong());
    std::set<int> taken;
    auto note = [&](int recordNo) {
        if (recordNo != 0 && taken.insert(recordNo).second) {
            next = std::max<int64_t>(next, int64_t(recordNo) + 1);
            return true;
        }
        return false;
    };
    std::vector<int*> renumbered;
    for (SimCard& card : cards) {
        if (!note(card.recordNo))
            renumbered.push_back(&card.recordNo);
    }
    for (SimDoorPassword& password : passwords) {
        if (!note(password.recordNo))
            renumbered.push_back(&password.recordNo);
    }
    device->authority.nextRecordNo = next;
    // A record whose number was damaged or held twice takes a new one; without a number left it is dropped.
    for (int* recordNo : renumbered) {
        WKL_ERROR("Kept record number %d of a simulated controller damaged or held twice: renumbered", *recordNo);
        *recordNo = TakeRecordNo(device->authority);
    }
    cards.erase(std::remove_if(cards.begin(), cards.end(), [](const SimCard& card) { return card.recordNo == 0; }),
                cards.end());
    passwords.erase(std::remove_if(passwords.begin(), passwords.end(),
                                   [](const SimDoorPassword& password) { return password.recordNo == 0; }),
                    passwords.end());
    device->cards = std::move(cards);
    device->doorPasswords = std::move(passwords);
    device->authority.faces = std::move(faces);
    return true;
}

} // namespace Sim
