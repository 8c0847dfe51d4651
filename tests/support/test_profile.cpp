/*
 * Sets up a player's logic without an engine. Even a new player is serialised first and then goes
 * through Load, so a fresh start and a restart share one path.
 */
#include "support/test_profile.h"

#include "sharedlogic/core/default_state_factory.h"

namespace kovar {

TestProfile::TestProfile(std::shared_ptr<Definitions> definitions) : Defs(std::move(definitions)) {
    const Guid id = Guid::Parse("00112233-4455-6677-8899-aabb01000000").value();
    Load(Serializer::Serialize(DefaultStateFactory().MakeDefaultState(id)));
}

void TestProfile::Load(ByteView stored) {
    Profile = Serializer::Deserialize<std::shared_ptr<S::UserProfile>>(stored);
    // The old core is destroyed here, so a reference to it must not be kept across a load.
    Logic = std::make_unique<SharedLogicCore>(Profile, *Defs);
}

void TestProfile::UpdatePage(std::string_view page, std::string_view json) {
    Defs->ReplacePage(page, json);
    Defs->OnAfterDeserialize();
}

} // namespace kovar
