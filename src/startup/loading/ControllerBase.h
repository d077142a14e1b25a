#pragma once
// A plain part of a larger object: initialised with its owner (Main) and disposed again.

namespace qv::GameLoading {

template <typename T> class ControllerBase {
public:
    virtual ~ControllerBase() = default;

    void Initialize(T* main) {
        Main = main;
        IsInitialize = true;
        InitializeImpl();
        IsFullInitialized = true;
    }
    void Dispose() {
        IsInitialize = false;
        DisposeImpl();
        IsFullInitialized = false;
    }

    T* Main = nullptr;
    bool IsInitialize = false;
    bool IsFullInitialized = false;

protected:
    virtual void InitializeImpl() {}
    virtual void DisposeImpl() {}
};

} // namespace qv::GameLoading
