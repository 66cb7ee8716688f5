// Little-endian serialisation of the league's records, field by field.
//
// The league block and the match settings are written whole into saved
// games, so their byte layouts are file formats. Each record type lists its
// fields once, with their offsets, in a specialisation of SERIALFIELDS; the
// writer and the reader below walk that one list, so the two can never
// disagree, and the tests walk it to prove that the fields tile the record.
#ifndef GAME_LEAGUE_SERIAL_H
#define GAME_LEAGUE_SERIAL_H

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

// Specialise for each record: `static constexpr size_t size` (bytes in the
// file) and `template <class S, class F> static void each(S &s, F &&f)`,
// calling f(member, offset) for every member in offset order.
template <class T> struct SERIALFIELDS;

template <class T> constexpr size_t serialsize()
{
    if constexpr (std::is_integral_v<T>)
        return sizeof(T);
    else if constexpr (std::is_array_v<T>)
        return std::extent_v<T> * serialsize<std::remove_extent_t<T>>();
    else
        return SERIALFIELDS<T>::size;
}

// An array of plain integers (not bools, which read back as 0 or 1) lies in
// the file as it lies in a little-endian machine's memory: it is copied
// whole rather than a byte at a time (the league block is over 450 KB).
template <class T> constexpr bool serialwhole()
{
    using B = std::remove_all_extents_t<T>;
    return std::is_array_v<T> && std::is_integral_v<B> && !std::is_same_v<B, bool> &&
           std::endian::native == std::endian::little;
}

template <class T> void serialput(uint8_t *out, const T &value)
{
    if constexpr (serialwhole<T>()) {
        memcpy(out, &value, sizeof value);
    } else if constexpr (std::is_integral_v<T>) {
        auto v = static_cast<std::make_unsigned_t<T>>(value);
        for (size_t i = 0; i < sizeof(T); i++)
            out[i] = static_cast<uint8_t>(v >> (8 * i));
    } else if constexpr (std::is_array_v<T>) {
        using E = std::remove_extent_t<T>;
        for (size_t i = 0; i < std::extent_v<T>; i++)
            serialput(out + i * serialsize<E>(), value[i]);
    } else {
        SERIALFIELDS<T>::each(value, [out](const auto &member, size_t offset) { serialput(out + offset, member); });
    }
}

template <class T> void serialget(const uint8_t *in, T &value)
{
    if constexpr (serialwhole<T>()) {
        memcpy(&value, in, sizeof value);
    } else if constexpr (std::is_integral_v<T>) {
        std::make_unsigned_t<T> v = 0;
        for (size_t i = 0; i < sizeof(T); i++)
            v = static_cast<std::make_unsigned_t<T>>(v | static_cast<std::make_unsigned_t<T>>(in[i]) << (8 * i));
        value = static_cast<T>(v);
    } else if constexpr (std::is_array_v<T>) {
        using E = std::remove_extent_t<T>;
        for (size_t i = 0; i < std::extent_v<T>; i++)
            serialget(in + i * serialsize<E>(), value[i]);
    } else {
        SERIALFIELDS<T>::each(value, [in](auto &member, size_t offset) { serialget(in + offset, member); });
    }
}

#endif
