/*
 * Serves small blocks from per-size free lists and sends sizes above MaxBlock to the global
 * operator new. An empty list is served by carving a fresh block from a malloc'ed slab. Freed
 * blocks return to their list, while slabs are released only by the destructor, which invalidates
 * any small block still in use.
 */
#include "platform/engine/objects/BlockPool.h"

#include <cstdlib>
#include <thread>

namespace engine {

namespace {
constexpr std::size_t SlabBytes = 64 * 1024;
// The slab's link sits in front of its blocks; the blocks keep 16-byte alignment.
constexpr std::size_t SlabHeader = 16;
} // namespace

BlockPool::~BlockPool() {
    while (_slabs) {
        Slab* next = _slabs->next;
        std::free(_slabs);
        _slabs = next;
    }
}

BlockPool& BlockPool::Shared() {
    // Never deleted, so blocks can still be freed by static destructors at exit.
    static BlockPool* pool = new BlockPool();
    return *pool;
}

void BlockPool::Lock() noexcept {
    for (int spins = 0; _locked.exchange(true, std::memory_order_acquire); ++spins) {
        // Waits on plain reads, which avoids contending for the cache line with writes, and yields
        // after a run of failed spins.
        while (_locked.load(std::memory_order_relaxed)) {
            if (++spins > 64) {
                std::this_thread::yield();
                spins = 0;
            }
        }
    }
}

void* BlockPool::Carve(SizeClass& sizeClass, std::size_t blockSize) {
    if (sizeClass.cursor + blockSize > sizeClass.end) {
        // What is left of the old slab is too small for one block and stays unused.
        auto* slab = static_cast<Slab*>(std::malloc(SlabBytes));
        if (!slab) return nullptr;
        slab->next = _slabs;
        _slabs = slab;
        sizeClass.cursor = reinterpret_cast<char*>(slab) + SlabHeader;
        sizeClass.end = reinterpret_cast<char*>(slab) + SlabBytes;
    }
    void* block = sizeClass.cursor;
    sizeClass.cursor += blockSize;
    return block;
}

void* BlockPool::Allocate(std::size_t size) {
    if (size > MaxBlock) return ::operator new(size);
    const std::size_t index = ClassOf(size);
    SizeClass& sizeClass = _classes[index];
    Lock();
    void* block = nullptr;
    if (FreeBlock* head = sizeClass.free) {
        sizeClass.free = head->next;
        block = head;
    } else {
        block = Carve(sizeClass, (index + 1) * Granule);
    }
    // Changed only under the lock here, so a separate load and store cannot lose an update.
    if (block) _inUse.store(_inUse.load(std::memory_order_relaxed) + 1, std::memory_order_relaxed);
    Unlock();
    // Thrown after Unlock, since an exception would otherwise leave the pool locked.
    if (!block) throw std::bad_alloc();
    return block;
}

void BlockPool::Free(void* block, std::size_t size) noexcept {
    if (!block) return;
    if (size > MaxBlock) {
        ::operator delete(block);
        return;
    }
    // Blocks carry no size of their own, so the caller must pass the size used for Allocate;
    // another class would put the block on the wrong list.
    SizeClass& sizeClass = _classes[ClassOf(size)];
    auto* freed = static_cast<FreeBlock*>(block);
    Lock();
    // The link overwrites the start of the freed block, and the newest block is handed out first.
    freed->next = sizeClass.free;
    sizeClass.free = freed;
    _inUse.store(_inUse.load(std::memory_order_relaxed) - 1, std::memory_order_relaxed);
    Unlock();
}

} // namespace engine
