/*
 * Ties the effects save type to its base through the save-data macro.
 */
#include "audio/SfxAudioSaveData.h"

#include "save/SaveDataBuilder.h"

QV_SAVE_DATA(qv::SfxAudioSaveData, qv::AudioSystemSaveData);
