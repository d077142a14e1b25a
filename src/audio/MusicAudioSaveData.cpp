/*
 * Registers the music save type on its base, adding no fields.
 */
#include "audio/MusicAudioSaveData.h"

#include "save/SaveDataBuilder.h"

QV_SAVE_DATA(qv::MusicAudioSaveData, qv::AudioSystemSaveData);
