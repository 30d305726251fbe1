-- What PostgreSQL gets besides the portable schema; scripts/createdb runs it
-- after schema.sql.

-- The check of a new code in one call: takes the session's lock on the key of
-- (scope, name) among the scope's lock_keys keys, the lock that the library's
-- name lock takes, then reads the rows of the table whose text column holds
-- the name, each as its ID and its text. Names share a scope's keys, so that a
-- session holds at most lock_keys locks of a scope however many names it
-- checks. The read is a statement of its own: it sees every row committed
-- before the lock was granted, as a read after the lock would. The table and
-- columns are the library's own names; the name is only ever a bound value.
CREATE FUNCTION m_rows_under_name_lock(lock_scope TEXT, lock_name TEXT, lock_keys INTEGER, table_name TEXT,
                                       id_column TEXT, text_column TEXT)
RETURNS TABLE (row_id INTEGER, row_text TEXT)
LANGUAGE plpgsql VOLATILE AS $$
BEGIN
    PERFORM pg_advisory_lock(hashtext(lock_scope), abs(hashtext(lock_name) % lock_keys));
    RETURN QUERY EXECUTE format('SELECT CAST(%I AS INTEGER), CAST(%I AS TEXT) FROM %I WHERE %I = $1',
                                lower(id_column), lower(text_column), lower(table_name), lower(text_column))
        USING lock_name;
END
$$;
