// The electro lock on the fixture level: plugs snapping into sockets of the right and the
// wrong kind, a held socket refusing a second plug, unplugging, the lamps and the looks, and
// a win by dragging both plugs of the wire with a finger.
#include <gtest/gtest.h>

#include "gameplay/locks/LockLevelFixture.h"
#include "gameplay/locks/electro/Connector.h"
#include "gameplay/locks/electro/ElectroLockController.h"
#include "gameplay/locks/electro/InputConnector.h"
#include "platform/physics/Collider.h"
#include "platform/render/assets/Material.h"
#include "platform/tween/Tweens.h"
#include "platform/render/renderers/MeshRenderer.h"
#include "platform/ui/text/Text.h"

using namespace qv;

namespace {

// Plays the electro lock through its real controller and checks the links between plugs, sockets,
// lamp and text. SetUp gives the door its materials, starts the lock from it and keeps the
// controller; tests then either set plugs down directly with Put and Away or drag them by touch.
// Both ways need frames to run before a connection shows. Each socket remembers the plug it holds,
// and each plug knows whether it sits in a socket of its kind.
class ElectroLock : public qvtest::LockLevelFixture {
protected:
    void SetUp() override {
        LockLevelFixture::SetUp();
        // Four separate materials, so comparing pointers is enough to tell which look a plug or
        // socket wears.
        for (auto* material : {&type1On, &type1Off, &type2On, &type2Off}) *material = std::make_shared<engine::Material>();
        auto* door = Door<OpenElectroLockTrigger>("ElectroDoor");
        // The settings must be filled before StartLock, since the sockets' kinds and looks come
        // from them.
        door->_electroLockSettings->Settings = {{ConnectorType::Type1, type1On, type1Off},
                                                {ConnectorType::Type2, type2On, type2Off}};
        StartLock(door);
        lock = LockAs<ElectroLockController>();
        ASSERT_NE(lock, nullptr);
    }
    InputConnector* Socket(int i) const { return lock->_inputConnectors[static_cast<size_t>(i)].Get(); }
    Connector* Plug(int i) const { return lock->_connectors[static_cast<size_t>(i)].Get(); }
    // Sets the plug exactly on the socket and gives the lock three frames to notice the contact.
    void Put(Connector* plug, const InputConnector* socket) {
        plug->transform()->SetPosition(socket->transform()->position());
        Frames(3);
    }
    void Away(Connector* plug, engine::Vector3 local) {
        // A tween still running on the plug could pull it back to the socket, so it's stopped
        // before the plug is moved.
        engine::Tweens::Kill(plug->transform());
        plug->transform()->SetLocalPosition(local);
        Frames(3);
    }
    engine::Color Lamp() const { return lock->_lockElements[0].Indicator->material()->color(); }
    std::shared_ptr<engine::Material> type1On, type1Off, type2On, type2Off;
    ElectroLockController* lock = nullptr;
};

TEST_F(ElectroLock, SettingsGiveSocketsTheirKindsAndLooks) {
    EXPECT_EQ(Socket(0)->Type(), ConnectorType::Type1);
    EXPECT_EQ(Socket(2)->Type(), ConnectorType::Type2);
    EXPECT_EQ(Socket(2)->ConectedMaterial(), type2On);
    EXPECT_EQ(Plug(0)->Material(), type1Off);
    EXPECT_EQ(Plug(0)->MeshRenderer()->sharedMaterial(), type1Off);
    EXPECT_EQ(lock->_stateText->text, "Closed");
}

TEST_F(ElectroLock, ConnectionsByKindHoldAndUnplug) {
    // A plug of the wrong kind still occupies the socket, but neither side counts as connected and
    // the socket keeps its off look.
    Put(Plug(0), Socket(2)); // wrong kind
    EXPECT_EQ(Socket(2)->CurrentConnector(), Plug(0));
    EXPECT_FALSE(Plug(0)->CorrectlyConnected);
    EXPECT_EQ(Socket(2)->MeshRenderer()->sharedMaterial(), type2Off);
    Away(Plug(0), {-2, 1, 0});
    EXPECT_EQ(Socket(2)->CurrentConnector(), nullptr);

    Put(Plug(0), Socket(0)); // right kind
    EXPECT_TRUE(Plug(0)->CorrectlyConnected);
    EXPECT_TRUE(Socket(0)->CorrectlyConnected);
    EXPECT_EQ(Socket(0)->MeshRenderer()->sharedMaterial(), type1On);
    EXPECT_EQ(Lamp(), lock->_closeColor) << "one plug of the wire";

    Put(Plug(1), Socket(0)); // a second plug into the held socket
    EXPECT_EQ(Socket(0)->CurrentConnector(), Plug(0));
    EXPECT_FALSE(Plug(1)->CorrectlyConnected) << "hovering over a held socket of its kind connects nothing";
    EXPECT_FALSE(lock->IsEnded());
    Away(Plug(1), {-2, -1, 0});
    EXPECT_EQ(Socket(0)->CurrentConnector(), Plug(0)) << "the held plug stays";
    EXPECT_TRUE(Plug(0)->CorrectlyConnected);

    Away(Plug(0), {-2, 1, 0}); // unplug
    EXPECT_FALSE(Plug(0)->CorrectlyConnected);
    EXPECT_EQ(Socket(0)->CurrentConnector(), nullptr);
    EXPECT_EQ(Socket(0)->MeshRenderer()->sharedMaterial(), type1Off);
    EXPECT_FALSE(lock->IsEnded());
}

TEST_F(ElectroLock, FingerDragsBothPlugsHomeAndTheLockOpens) {
    const float width = static_cast<float>(engine::Screen::width());
    // Turns the way to the socket into a finger path and plays it as one touch.
    auto drag = [&](Connector* plug, const InputConnector* socket) {
        const engine::Vector2 from = ScreenOf(plug->transform()->position());
        const engine::Vector3 travel = socket->transform()->localPosition() - plug->transform()->localPosition();
        // The plug moves along local -x as the finger moves right, by sensitivity per screen width.
        const engine::Vector2 to = from + engine::Vector2(-travel.x, travel.y) * (width / lock->_sensitivity);
        TouchDown(lock->_inputReader.Get(), from);
        // Makes sure the touch picked up this plug before the drag relies on it.
        EXPECT_EQ(lock->CurrentPoint(), plug->transform());
        TouchMove(from, to, 20);
        TouchUp(lock->_inputReader.Get());
        Frames(10);
    };
    drag(Plug(0), Socket(0));
    EXPECT_EQ(Socket(0)->CurrentConnector(), Plug(0));
    EXPECT_FALSE(lock->IsEnded());
    drag(Plug(1), Socket(1));
    EXPECT_EQ(Socket(1)->CurrentConnector(), Plug(1));
    EXPECT_TRUE(lock->IsEnded());
    EXPECT_TRUE(lock->IsOpen());
    EXPECT_EQ(Lamp(), lock->_openColor);
    EXPECT_EQ(lock->_stateText->text, "Open");
    // The lock is already open here; the door reports itself opened once the attempt has been
    // finished.
    FinishAttempt();
    EXPECT_TRUE(Door<OpenElectroLockTrigger>("ElectroDoor")->IsOpened());
}

TEST_F(ElectroLock, APlugStopsAtTheEdgeOfTheArea) {
    const engine::Vector2 from = ScreenOf(Plug(0)->transform()->position());
    TouchDown(lock->_inputReader.Get(), from);
    TouchMove(from, from + engine::Vector2(3000, 0), 30); // far past the area's left edge
    TouchUp(lock->_inputReader.Get());
    const engine::Bounds area = lock->_limitationArea->bounds();
    engine::Vector3 p = Plug(0)->transform()->position();
    // Moves the point to the area's own depth, so Contains judges only x and y.
    p.z = area.center.z;
    EXPECT_TRUE(area.Contains(p));
    // A plug that hardly moved could also lie inside the area, so this asks that it really
    // travelled left.
    EXPECT_LT(Plug(0)->transform()->localPosition().x, -2.5f) << "it went as far as the edge";
}

} // namespace
