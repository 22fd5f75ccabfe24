#pragma once

class Datenbank;

// A write transaction taken at once, before its first read (on the file
// BEGIN IMMEDIATE: a deferred BEGIN would fail with "busy" instead of
// waiting; on the server the same one-writer-at-a-time, see Dialekt).
// Rolls back unless committed, also when an exception leaves the scope.
class Transaktion
{
public:
    explicit Transaktion(Datenbank& db);
    ~Transaktion();

    Transaktion(const Transaktion&) = delete;
    Transaktion& operator=(const Transaktion&) = delete;

    void bestaetigen();

private:
    Datenbank& m_db;
    bool m_offen = true;
};
