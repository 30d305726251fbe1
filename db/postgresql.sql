-- What PostgreSQL gets besides the portable schema; scripts/createdb runs it
-- after schema.sql.

-- The check of a new code in one call: takes the session's locks that the
-- library's name lock takes, then reads the rows of the table whose text
-- column holds the name, each as its ID and its text. A name's lock is the
-- scope's lock, shared, and the lock on (scope, name); once a session has
-- locked its share of names of a scope (whole_scope 1), the scope's lock
-- alone, held exclusively, covers every name of it: however many names a
-- session checks, it holds a bounded number of locks. The read is a statement
-- of its own: it sees every row committed before the locks were granted, as a
-- read after them would. The table and columns are the library's own names;
-- the name is only ever a bound value.
CREATE FUNCTION m_rows_under_name_lock(lock_scope TEXT, lock_name TEXT, whole_scope INTEGER, table_name TEXT,
                                       id_column TEXT, text_column TEXT)
RETURNS TABLE (row_id INTEGER, row_text TEXT)
LANGUAGE plpgsql VOLATILE AS $$
BEGIN
    IF whole_scope = 1 THEN
        PERFORM pg_advisory_lock(CAST(hashtext(lock_scope) AS BIGINT));
    ELSE
        PERFORM pg_advisory_lock_shared(CAST(hashtext(lock_scope) AS BIGINT));
        PERFORM pg_advisory_lock(hashtext(lock_scope), hashtext(lock_name));
    END IF;
    RETURN QUERY EXECUTE format('SELECT CAST(%I AS INTEGER), CAST(%I AS TEXT) FROM %I WHERE %I = $1',
                                lower(id_column), lower(text_column), lower(table_name), lower(text_column))
        USING lock_name;
END
$$;
