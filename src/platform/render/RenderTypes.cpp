// Declares the render components and assets to the reflection layer, so scenes and templates
// can author cameras, renderers, lights and particle systems and name meshes, materials,
// textures and sprites. Files for those assets are read by RenderAssetLoaders.cpp.

#include "platform/reflect/TypeBuilder.h"
#include "platform/render/scene/Camera.h"
#include "platform/render/scene/Light.h"
#include "platform/render/assets/Material.h"
#include "platform/render/renderers/MeshFilter.h"
#include "platform/render/assets/MeshReference.h"
#include "platform/render/renderers/MeshRenderer.h"
#include "platform/render/renderers/ParticleSystem.h"
#include "platform/render/renderers/ParticleSystemRenderer.h"
#include "platform/render/assets/Shader.h"
#include "platform/render/renderers/SkinnedMeshRenderer.h"
#include "platform/render/assets/Sprite.h"
#include "platform/render/renderers/SpriteRenderer.h"
#include "platform/render/assets/Texture2D.h"

namespace engine {

// A record is declared without a base, while each QV_REFLECT_TYPE entry names its parent. The
// quoted key and the member pointer are independent: renaming the member breaks the build here,
// but changing the string still compiles and leaves content written with the old key unmatched.
QV_REFLECT_RECORD(Bounds).Field("center", &Bounds::center).Field("extents", &Bounds::extents);

// Assets. Their contents come from their own files; fields only where they are plain.
QV_REFLECT_TYPE(Mesh, Object);
// No fields, so nothing inside a shader can be set by key; the entry gives only the type and its
// parent. The same holds for Mesh and Material around it.
QV_REFLECT_TYPE(Shader, Object);
QV_REFLECT_TYPE(Material, Object);
// Each entry pairs an authored name with an enumerator, so a new enumerator has no name in content
// until a Value line is added here.
QV_REFLECT_ENUM(FilterMode)
    .Value("Point", FilterMode::Point).Value("Bilinear", FilterMode::Bilinear).Value("Trilinear", FilterMode::Trilinear);
QV_REFLECT_ENUM(TextureWrapMode)
    .Value("Repeat", TextureWrapMode::Repeat).Value("Clamp", TextureWrapMode::Clamp).Value("Mirror", TextureWrapMode::Mirror);
// Only how the texture is sampled is exposed. Its size and pixels have no key, so a content file
// cannot set them here.
QV_REFLECT_TYPE(Texture2D, Object)
    .Field("filterMode", &Texture2D::filterMode)
    .Field("wrapMode", &Texture2D::wrapMode);
// These keys bind straight to data members, with no setter named that could check or adjust a
// value, unlike sortingLayerName on Renderer, which goes through one.
QV_REFLECT_TYPE(Sprite, Object)
    .Field("texture", &Sprite::texture)
    .Field("rect", &Sprite::rect)
    .Field("pivot", &Sprite::pivot)
    .Field("pixelsPerUnit", &Sprite::pixelsPerUnit)
    .Field("border", &Sprite::border);

QV_REFLECT_ENUM(CameraClearFlags)
    .Value("Skybox", CameraClearFlags::Skybox)
    .Value("SolidColor", CameraClearFlags::SolidColor)
    .Value("Depth", CameraClearFlags::Depth)
    .Value("Nothing", CameraClearFlags::Nothing);
// Perspective and orthographic values are separate keys, and nothing here ties fieldOfView or
// orthographicSize to the orthographic flag, so a file may give both.
QV_REFLECT_TYPE(Camera, Behaviour)
    .Field("orthographic", &Camera::orthographic)
    .Field("fieldOfView", &Camera::fieldOfView)
    .Field("orthographicSize", &Camera::orthographicSize)
    .Field("nearClipPlane", &Camera::nearClipPlane)
    .Field("farClipPlane", &Camera::farClipPlane)
    .Field("rect", &Camera::rect)
    .Field("backgroundColor", &Camera::backgroundColor)
    .Field("clearFlags", &Camera::clearFlags)
    .Field("cullingMask", &Camera::cullingMask)
    .Field("depth", &Camera::depth)
    .Field("allowHDR", &Camera::allowHDR);

// The mesh of a plain mesh object is authored on this component, not on its MeshRenderer, which
// declares no mesh key.
QV_REFLECT_TYPE(MeshFilter, Component).Field("sharedMesh", &MeshFilter::sharedMesh);

// The layer may be authored by id or by name ("sortingLayerName": "UI", from build.json);
// the name is read after the id, so it wins when a file gives both.
QV_REFLECT_TYPE(Renderer, Behaviour)
    .Field("sharedMaterials", &Renderer::sharedMaterials)
    .Field("sortingLayerID", &Renderer::sortingLayerID)
    .Property("sortingLayerName", &Renderer::sortingLayerName, &Renderer::SetSortingLayerName)
    .Field("sortingOrder", &Renderer::sortingOrder)
    .Field("lightmapIndex", &Renderer::lightmapIndex)
    .Field("lightmapScaleOffset", &Renderer::lightmapScaleOffset)
    .Field("receiveShadows", &Renderer::receiveShadows)
    .Field("castShadows", &Renderer::castShadows);
// Adds no key of its own: materials, sorting, lightmap and shadow settings are declared once, on
// Renderer.
QV_REFLECT_TYPE(MeshRenderer, Renderer);
// Unlike MeshRenderer, this one carries its own sharedMesh. The key localBounds is bound to the
// member skinnedBounds, so the two names differ on purpose of the binding: look for the key in
// content and for the member in code.
QV_REFLECT_TYPE(SkinnedMeshRenderer, Renderer)
    .Field("sharedMesh", &SkinnedMeshRenderer::sharedMesh)
    .Field("bones", &SkinnedMeshRenderer::bones)
    .Field("rootBone", &SkinnedMeshRenderer::rootBone)
    .Field("localBounds", &SkinnedMeshRenderer::skinnedBounds)
    .Field("updateWhenOffscreen", &SkinnedMeshRenderer::updateWhenOffscreen);
// Adds the sprite and its tint and flips to what Renderer declares; draw order is still authored
// with Renderer's sorting keys.
QV_REFLECT_TYPE(SpriteRenderer, Renderer)
    .Field("sprite", &SpriteRenderer::sprite)
    .Field("color", &SpriteRenderer::color)
    .Field("flipX", &SpriteRenderer::flipX)
    .Field("flipY", &SpriteRenderer::flipY);
QV_REFLECT_ENUM(ParticleSystemRenderMode)
    .Value("Billboard", ParticleSystemRenderMode::Billboard)
    .Value("Stretch", ParticleSystemRenderMode::Stretch)
    .Value("HorizontalBillboard", ParticleSystemRenderMode::HorizontalBillboard)
    .Value("VerticalBillboard", ParticleSystemRenderMode::VerticalBillboard)
    .Value("Mesh", ParticleSystemRenderMode::Mesh);
// Holds only how particles are drawn. How they are emitted and move is authored on ParticleSystem,
// a separate component derived from Behaviour.
QV_REFLECT_TYPE(ParticleSystemRenderer, Renderer)
    .Field("renderMode", &ParticleSystemRenderer::renderMode)
    .Field("maxParticleSize", &ParticleSystemRenderer::maxParticleSize);

// These names go under the key lightType of a Light, since its entry below does not use the key
// "type" for the member.
QV_REFLECT_ENUM(LightType)
    .Value("Spot", LightType::Spot).Value("Directional", LightType::Directional)
    .Value("Point", LightType::Point).Value("Area", LightType::Area);
QV_REFLECT_ENUM(LightShadows).Value("None", LightShadows::None).Value("Hard", LightShadows::Hard).Value("Soft", LightShadows::Soft);
QV_REFLECT_ENUM(LightmapBakeType)
    .Value("Realtime", LightmapBakeType::Realtime).Value("Baked", LightmapBakeType::Baked).Value("Mixed", LightmapBakeType::Mixed);
QV_REFLECT_ENUM(MixedLightingMode)
    .Value("IndirectOnly", MixedLightingMode::IndirectOnly)
    .Value("Shadowmask", MixedLightingMode::Shadowmask)
    .Value("Subtractive", MixedLightingMode::Subtractive);
// Not a component: the values sit nested under a Light's bakingOutput key. Its two mode fields
// take their names from the enums declared just above.
QV_REFLECT_RECORD(LightBakingOutput)
    .Field("isBaked", &LightBakingOutput::isBaked)
    .Field("lightmapBakeType", &LightBakingOutput::lightmapBakeType)
    .Field("mixedLightingMode", &LightBakingOutput::mixedLightingMode)
    .Field("probeOcclusionLightIndex", &LightBakingOutput::probeOcclusionLightIndex)
    .Field("occlusionMaskChannel", &LightBakingOutput::occlusionMaskChannel);
// The cullingMask key also exists on Camera, but each is bound to its own class's member, so
// setting one leaves the other alone.
QV_REFLECT_TYPE(Light, Behaviour)
    .Field("lightType", &Light::type) // "type" names the component class in content files
    .Field("color", &Light::color)
    .Field("intensity", &Light::intensity)
    .Field("range", &Light::range)
    .Field("spotAngle", &Light::spotAngle)
    .Field("shadows", &Light::shadows)
    .Field("shadowStrength", &Light::shadowStrength)
    .Field("cullingMask", &Light::cullingMask)
    .Field("bakingOutput", &Light::bakingOutput);

QV_REFLECT_ENUM(ParticleSystemSimulationSpace)
    .Value("Local", ParticleSystemSimulationSpace::Local).Value("World", ParticleSystemSimulationSpace::World);
// One burst is described by these four keys and is reached through the emission module's bursts
// field.
QV_REFLECT_RECORD(ParticleBurst)
    .Field("time", &ParticleBurst::time)
    .Field("count", &ParticleBurst::count)
    .Field("cycleCount", &ParticleBurst::cycleCount)
    .Field("repeatInterval", &ParticleBurst::repeatInterval);
// The modules are structs nested in ParticleSystem and are declared as records, so their keys sit
// one level down: duration is authored inside main, not directly on the particle system. This
// module has no enabled key, while emission and shape each have one.
QV_REFLECT_RECORD(ParticleSystem::MainModule)
    .Field("duration", &ParticleSystem::MainModule::duration)
    .Field("loop", &ParticleSystem::MainModule::loop)
    .Field("startDelay", &ParticleSystem::MainModule::startDelay)
    .Field("startLifetime", &ParticleSystem::MainModule::startLifetime)
    .Field("startSpeed", &ParticleSystem::MainModule::startSpeed)
    .Field("startSize", &ParticleSystem::MainModule::startSize)
    .Field("startColor", &ParticleSystem::MainModule::startColor)
    .Field("gravityModifier", &ParticleSystem::MainModule::gravityModifier)
    .Field("simulationSpeed", &ParticleSystem::MainModule::simulationSpeed)
    .Field("useUnscaledTime", &ParticleSystem::MainModule::useUnscaledTime)
    .Field("playOnAwake", &ParticleSystem::MainModule::playOnAwake)
    .Field("maxParticles", &ParticleSystem::MainModule::maxParticles)
    .Field("simulationSpace", &ParticleSystem::MainModule::simulationSpace);
QV_REFLECT_RECORD(ParticleSystem::EmissionModule)
    .Field("enabled", &ParticleSystem::EmissionModule::enabled)
    .Field("rateOverTime", &ParticleSystem::EmissionModule::rateOverTime)
    .Field("bursts", &ParticleSystem::EmissionModule::bursts);
// Only Sphere and Cone have names here, so they are the shapes that content can ask for by name.
QV_REFLECT_ENUM(ParticleSystemShapeType)
    .Value("Sphere", ParticleSystemShapeType::Sphere).Value("Cone", ParticleSystemShapeType::Cone);
// Both shapes share one set of keys; no key is reserved for one shape, so radius and angle can be
// given whichever shapeType is chosen.
QV_REFLECT_RECORD(ParticleSystem::ShapeModule)
    .Field("enabled", &ParticleSystem::ShapeModule::enabled)
    .Field("shapeType", &ParticleSystem::ShapeModule::shapeType)
    .Field("radius", &ParticleSystem::ShapeModule::radius)
    .Field("angle", &ParticleSystem::ShapeModule::angle)
    .Field("position", &ParticleSystem::ShapeModule::position);
// Joins the three module records above under one component. A key added to a module's record needs
// no change here, but a new module needs its own record and a Field line in this entry.
QV_REFLECT_TYPE(ParticleSystem, Behaviour)
    .Field("main", &ParticleSystem::main)
    .Field("emission", &ParticleSystem::emission)
    .Field("shape", &ParticleSystem::shape);

} // namespace engine
