// One save file's JSON handed to every save-data class of the game as the store reads it at a
// launch, on a booted game: each saved field through its conversion, the classes' load hooks,
// the statistics' start-up (its back-fill of passed levels walks the catalogue by the saved
// position) and one frame of the game on the values read. Every field is put back to what the
// boot left before each input, so an input's finding does not hang on the inputs before it.
#include <string>
#include <string_view>
#include <vector>

#include "GameFuzzBoot.h"
#include "levels/statistics/StatisticsManager.h"
#include "platform/reflect/TypeInfo.h"
#include "save/QuorvalenSave.h"
#include "save/format/SaveConvert.h"
#include "save/format/SaveJsonReader.h"
#include "save/format/SaveJsonWriter.h"

namespace {

struct ClassState {
    const qv::QuorvalenSave::SaveInfo* info = nullptr;
    qv::SaveValue booted; // the fields as the boot left them
};

void* Target(const qv::QuorvalenSave::SaveInfo& info, const engine::FieldInfo& field) {
    return field.isStatic ? nullptr : info.Type->Upcast(info.Object.get(), field.owner);
}

// Every saved field of a class converted from the object's members of the same names.
void Read(const qv::QuorvalenSave::SaveInfo& info, const qv::SaveValue& root) {
    for (const engine::FieldInfo* field : info.Fields) {
        const qv::SaveValue* value = root.Find(field->name);
        if (!value || !field->saveRead) continue;
        if (!field->saveRead(Target(info, *field), value)) (void)qv::SaveConvert::HoldsNonFinite(*value);
    }
}

std::vector<ClassState>& Classes() {
    static std::vector<ClassState> classes = [] {
        std::vector<ClassState> made;
        for (const auto& info : qv::QuorvalenSave::Instance()->Infos()) {
            qv::SaveJsonWriter writer;
            writer.BeginObject();
            for (const engine::FieldInfo* field : info.Fields)
                if (field->saveWrite) field->saveWrite(Target(info, *field), &writer);
            writer.EndObject();
            ClassState state;
            state.info = &info;
            std::string error;
            (void)qv::SaveJsonReader::TryReadObject(writer.Text(), state.booted, error);
            made.push_back(std::move(state));
        }
        return made;
    }();
    return classes;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto& boot = qvfuzz::GameFuzzBoot::Get();
    std::vector<ClassState>& classes = Classes();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    qv::SaveValue root;
    std::string error;
    // A file that holds no JSON object is refused whole by the store, before any conversion.
    if (!qv::SaveJsonReader::TryReadObject(text, root, error)) return 0;
    for (const ClassState& state : classes) Read(*state.info, state.booted);
    for (const ClassState& state : classes) {
        Read(*state.info, root);
        state.info->Data->LoadFinish();
    }
    if (qv::StatisticsManager::HasInstance())
        if (qv::StatisticsManager* statistics = qv::StatisticsManager::Instance()) statistics->Initialize();
    boot.Tick(1);
    return 0;
}
