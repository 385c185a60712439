// Linked into every DLL. Each carries its own copy of the C++ library, which sets aside some 70 KB
// for throwing exceptions and never gives them back. Plug-ins are loaded and unloaded around single
// calls, so that would add up.

namespace __gnu_cxx {
void __freeres() noexcept;
}

namespace {

[[gnu::destructor]] void ReleaseExceptionReserve() {
    __gnu_cxx::__freeres();
}

} // namespace
