#include "ui/PlayerNameField.h"

#include "engine/core/GameObject.h"
#include "engine/ui/TextField.h"
#include "ui/GameGoogleManager.h"

namespace starsail {

void PlayerNameField::Awake() {
    if (!field) field = gameObject().GetComponent<engine::TextField>();
}

void PlayerNameField::OnEnable() {
    Refresh();
}

void PlayerNameField::Refresh() {
    // The settings are switched on once while the scene starts, perhaps before the services.
    if (field && GameGoogleManager::instance)
        field->SetValue(GameGoogleManager::instance->PlayerName());
}

}  // namespace starsail
