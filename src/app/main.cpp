#include "platform/engine/Log.h"

int main() {
    engine::Log::Info("quorvalen: starting");
    return 0;
}
