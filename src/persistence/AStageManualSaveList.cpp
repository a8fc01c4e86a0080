/*
 * Turns a parsed save document into usable slots, and stored slots back into a file's text. Read
 * checks the root, then passes each entry through ReadSlot, which reads the fields, rejects
 * incomplete slots and settles which stage the slot belongs to. A failing slot is set aside
 * without stopping the rest, while a misshapen root ends the whole read.
 */
#include "persistence/AStageManualSaveList.h"

#include <string>

#include "content/AStageDefinition.h"
#include "content/InvalidDataError.h"
#include "content/RecordJson.h"
#include "platform/JsonText.h"
#include "platform/Log.h"

namespace qm {
namespace {

using Json = nlohmann::ordered_json;

// An explicit null counts the same as a missing key.
bool HasValue(const Json& object, const char* key) {
    const auto found = object.find(key);
    return found != object.end() && !found->is_null();
}

// Schema 1 had no isBStage flag: a slot counts as a second-stage one once that stage has begun.
bool SecondStageBegun(const std::optional<BStageProgress>& record) {
    // No record means not begun, and so does one still on the Cabinet screen with none of the
    // three flags set.
    return record && (record->cabinetStoryStarted || record->introComplete || record->bookRead ||
                      record->screen != BScreen::Cabinet);
}

// Whatever a first-stage slot of schema 2 stores as its second-stage record is ignored.
AStageManualSave ReadSlotFields(const Json& stored, std::int32_t schemaVersion) {
    RecordJson::Require(stored.is_object(), "", "an object");
    bool isBStage = false;
    RecordJson::ReadField(stored, "isBStage", isBStage);
    // Schema 1 slots are read whole because their second-stage record is what decides the stage
    // later.
    if (schemaVersion == 1 || isBStage) {
        return RecordJson::Read<AStageManualSave>(stored);
    }
    // The erasing is done on a copy, since the caller keeps `stored` exactly as it was. Dropping
    // the record before reading means a broken one can't make a first-stage slot unusable.
    Json firstStageOnly = stored;
    firstStageOnly.erase("bProgress");
    return RecordJson::Read<AStageManualSave>(firstStageOnly);
}

// Nothing for a slot without an id or a first-stage record; throws InvalidDataError when one of
// its records cannot be used.
std::optional<AStageManualSave> ReadSlot(const Json& stored, std::int32_t schemaVersion,
                                         const AStageDefinition& definition) {
    AStageManualSave slot = ReadSlotFields(stored, schemaVersion);
    // The raw JSON is asked about `progress`, because once read into the struct a missing record
    // looks like a default one.
    if (slot.id.empty() || !HasValue(stored, "progress")) {
        return std::nullopt;
    }
    slot.progress.Normalize(definition);
    // This must come before the reset below, which would otherwise discard the record of a begun
    // second stage.
    if (schemaVersion == 1) {
        slot.isBStage = SecondStageBegun(slot.bProgress);
    }
    if (!slot.isBStage) {
        slot.bProgress.reset();
    } else if (slot.bProgress) {
        slot.bProgress->Normalize();
    }
    return slot;
}

}  // namespace

std::optional<AStageManualSaveList> AStageManualSaveList::Read(const Json& document,
                                                               const AStageDefinition& definition) {
    // Null is answered before the shape check, which would throw for it.
    if (document.is_null()) {
        return std::nullopt;
    }
    RecordJson::Require(document.is_object(), "", "a JSON object");
    AStageManualSaveList list;
    RecordJson::ReadField(document, "schemaVersion", list.schemaVersion);
    const Json* slots = RecordJson::FindArray(document, "saves");
    if ((list.schemaVersion != 1 && list.schemaVersion != 2) || slots == nullptr) {
        return std::nullopt;
    }
    for (const Json& stored : *slots) {
        // A null entry goes into neither list, so a rewrite doesn't carry it over.
        if (stored.is_null()) {
            continue;
        }
        std::optional<AStageManualSave> slot;
        // The catch sits inside the loop so that one broken slot costs only itself.
        try {
            slot = ReadSlot(stored, list.schemaVersion, definition);
        } catch (const InvalidDataError& error) {
            Log::Warning(std::string("Invalid manual save: ") + error.what());
        }
        if (slot) {
            // Both lists grow together: `stored[i]` must remain the source of `saves[i]`, as the
            // store pairs them by index.
            list.saves.push_back(std::move(*slot));
            list.stored.push_back(stored);
        } else {
            list.unusable.push_back(stored);
        }
    }
    return list;
}

std::string AStageManualSaveList::Text(std::vector<Json> slots) {
    // A default list supplies the root fields, so the text carries CurrentVersion whatever version
    // was read; its empty `saves` is then replaced.
    Json document = RecordJson::Write(AStageManualSaveList{});
    document["saves"] = Json(std::move(slots));
    return JsonText::Dump(document);
}

}  // namespace qm
